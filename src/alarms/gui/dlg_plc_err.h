// `CDlgPlcErr`: the PLC link error box of the main window (template 268,
// "PLC Com Error"). OK only hides it; the main window rebuilds it at the
// next loss of the link and destroys it when the link is back.
#pragma once

#include <QDialog>

class QLabel;

class CDlgPlcErr : public QDialog
{
    Q_OBJECT
public:
    // Builds the dialog without a window; `Create` makes it.
    CDlgPlcErr();

    QString MessageText;

    // The window from template 268 with `owner`; static 1592 shows `MessageText`.
    void Create(QWidget* owner);
    // OK reads the static back into `MessageText` and hides the box.
    void accept() override;

private:
    QLabel* messageStatic_ = nullptr;
};
