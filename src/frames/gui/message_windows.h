// The small modeless windows of the frames: the main message box
// (`CDlgMainMsg`, waiting texts such as "Data Saving. Wait.."), the
// connecting box (`CDlgCommOpen`), the notice a sensor window shows until the
// operator acknowledges it (`CDlgMessage`), and the plain text window that
// stands in the main frame's alarm and error slots until their own windows
// come.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ztx {

// A box the operator cannot close: Enter, Esc and the window's close button
// do nothing; only its owner destroys it.
class FixedTextBox : public QDialog
{
public:
    FixedTextBox(int templateId, int width, int height, int textWidth, int textHeight, QWidget* parent);

    void SetMessage(const QString& text);
    QString message() const;

    void accept() override {}
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text_;
};

// Template 178, 304 x 55 units, centred over its owner.
class CDlgMainMsg : public FixedTextBox
{
public:
    explicit CDlgMainMsg(QWidget* parent);
};

// Template 143, 131 x 61 units.
class CDlgCommOpen : public FixedTextBox
{
public:
    explicit CDlgCommOpen(QWidget* parent);
};

// Template 376: a notice with caption and OK; OK and Cancel only set the
// acknowledged flag, which the owner polls and then destroys the notice.
class CDlgMessage : public QDialog
{
public:
    explicit CDlgMessage(QWidget* parent);

    QString m_message;
    QString m_caption;
    int m_acknowledged = 0;

    // Creates the window from the message and caption and shows it.
    void Create();
    void OnInitDialog();

    void accept() override { m_acknowledged = 1; }
    void reject() override { m_acknowledged = 1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text_;
};

// A plain window with a title and a text, closed by its own button or by
// its owner: the sensor window's error report until it has its own.
class PlainTextWindow : public QDialog
{
public:
    PlainTextWindow(const QString& objectName, const QString& title, QWidget* parent);
    void SetMessage(const QString& text);
    QString message() const;

private:
    QLabel* text_;
};

} // namespace ztx
