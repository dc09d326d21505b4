// `CDiskErrorMsgDlg`: the free-space warning of the main window (template
// 257, "Tarnova RGA", centred, no system menu). The main window's hourly
// free-space check opens it with its warning text and closes it when the
// space is back; OK closes and frees it, Esc only hides it.
#pragma once

#include <QDialog>

class QLabel;

class CDiskErrorMsgDlg : public QDialog
{
    Q_OBJECT
public:
    // Builds the window at once; the creator shows it.
    explicit CDiskErrorMsgDlg(QWidget* owner);

    // Static 1049 shows the text; the box is centred over the main window
    // and brought to the front.
    void SetMessage(const QString& text);
    QString message() const;
    // Button 1: hidden, then freed.
    void OnOK();

    void accept() override { OnOK(); }

private:
    QLabel* MessageStatic;
};
