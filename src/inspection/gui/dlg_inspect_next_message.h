// `CDlgInspectNextMessage` (431): the prompt between two steps of an
// inspection procedure. It shows the seconds left (edit 2644), which the
// step machine counts down; OK asks the procedure to stop, button 3 adds
// the step's waiting time again, Cancel and Esc only hide it. The step
// machine ends it; it never deletes itself.
#pragma once

#include "inspection/inspect_host.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace ztx {

class CDlgInspectNextMessage : public QDialog, public InspectPrompt
{
    Q_OBJECT
public:
    static constexpr int IDC_REMAINING = 2644;
    static constexpr int IDC_ADD_TIME = 3;

    explicit CDlgInspectNextMessage(QWidget* parent);

    int m_waitSeconds = 0;
    int m_remainingSeconds = 0;
    int m_stop = 0;

    // The members into the edit.
    void UpdateData();
    void OnOK();
    void OnAddTime();

    int stopFlag() const override { return m_stop; }
    int remaining() const override { return m_remainingSeconds; }
    void setRemaining(int seconds) override
    {
        m_remainingSeconds = seconds;
        UpdateData();
    }

    QLineEdit* remainingEdit() const { return edit_; }

private:
    QLineEdit* edit_;
};

// The program's open prompt of sensor 1..32 (none for another number's
// slot 0).
QPointer<CDlgInspectNextMessage>& inspectPromptSlot(int sensor);

} // namespace ztx
