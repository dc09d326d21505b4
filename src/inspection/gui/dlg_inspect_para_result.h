// `CDlgInspectParaResult` (443): the lines of a parameter readout, "DP%ld =
// %5ld : %s", in list box 2653. Modeless and without a parent; closing it
// (Cancel, Esc, the close box) deletes it and clears the slot of the sensor
// window that made it. Enter does nothing.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;

namespace ztx {

class CDlgInspectParaResult : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDC_RESULT_LIST = 2653;

    CDlgInspectParaResult();

    std::vector<QByteArray> m_lines;
    // Called once when the window closes: the creating window forgets it.
    std::function<void()> onClosed;

    void OnInitDialog();
    void reject() override;
    QListWidget* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* list_;
    bool closed_ = false;
};

} // namespace ztx
