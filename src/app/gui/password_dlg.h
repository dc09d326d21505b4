// The settings-lock dialog. The caller hands it the lock byte before the
// modal run and takes the new state afterwards, whatever the result: OK with
// the right password (or with none set) switches the lock, Cancel keeps it.
// A new password typed twice replaces the stored one; only its salted hash
// is ever kept.
#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;

class CPasswordDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPasswordDlg(QWidget* parent = nullptr);

    quint8 m_lock = 0;       // in: the state now; out: the state to keep
    QByteArray m_storedHash; // in: the profile's hash, empty when none is set
    QByteArray m_newHash;    // out: a new hash to store, empty to keep the old
    int m_iterations;        // the stretching of a new hash

    // Shows the state and clears the edits; called when the dialog opens.
    void prepare();
    // The OK button: false (and the dialog stays open) when refused.
    bool OnOK();

    QLineEdit* passwordEdit() const { return password_; }
    QLineEdit* newPasswordEdit() const { return newPassword_; }
    QLineEdit* confirmEdit() const { return confirm_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* state_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* newPassword_ = nullptr;
    QLineEdit* confirm_ = nullptr;
};
