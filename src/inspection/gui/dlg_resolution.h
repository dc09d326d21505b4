// `CDlgResolution` (434): the resolution check window of one sensor window.
// Modeless and owned by the sensor window; it shows the ten points OU01..OU10
// (edits 2645..2654) and their values OD01..OD10 (edits 2655..2664), sends
// them to the sensor (1029), reads the sensor's table back at the points
// (1030), saves them to a text file (2437) and, on Close (Cancel, Esc, the
// close box), keeps the points in section RESOLUTION and tells its owner,
// whose resolution check then ends. Enter does nothing.
//
// Send and Read run their exchanges within the click, with events served
// between them: after each exchange or wait they stop at once when the
// window has gone meanwhile, and no second action starts inside one.
#pragma once

#include "inspection/gui/inspect_modeless_window.h"
#include "inspection/resolution_points.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class CPendrixZTXDoc;
class QLineEdit;
class QPushButton;

namespace ztx {

class CDlgResolution : public InspectModelessWindow
{
    Q_OBJECT
public:
    static constexpr int IDD = 434;
    static constexpr int IDC_OU_FIRST = 2645;
    static constexpr int IDC_OD_FIRST = 2655;
    static constexpr int IDC_SEND = 1029;
    static constexpr int IDC_READ = 1030;
    static constexpr int IDC_SAVE = 2437;
    static constexpr int IDC_CLOSE = 2;
    // The Read's wait after "CM2".
    static constexpr int kReadWaitMs = 1000;

    CDlgResolution(CPendrixZTXDoc& doc, QWidget* parent);

    ResolutionPoints m_points;
    int m_sensorNo = 0;
    // The settings file of the sensor's model, made when the window opens.
    QString m_settingsPath;
    // The save dialog: the chosen file, or none when cancelled. The
    // desktop's dialog unless a test replaces it.
    std::function<std::optional<QString>(const QString& proposed)> chooseFile;
    // The clock of the proposed file name.
    std::function<QDateTime()> now;

    void OnInitDialog();
    // The edits into the members: false (after the framework's box) when one
    // holds no integer, the members then as they were.
    bool TakeEdits();
    // The members into the edits.
    void ShowPoints();

    void OnBnClickedSend();
    void OnBnClickedRead();
    void OnBnClickedSave();
    void OnCancel();

    // Esc and the close box are Close.
    void reject() override { OnCancel(); }

    QLineEdit* ouEdit(int point) const { return ou_[size_t(point - 1)]; }
    QLineEdit* odEdit(int point) const { return od_[size_t(point - 1)]; }
    QPushButton* button(int id) const;
    bool busy() const { return busy_; }

private:
    bool validated();

    CPendrixZTXDoc& doc_;
    std::array<QLineEdit*, kResolutionPointCount> ou_{};
    std::array<QLineEdit*, kResolutionPointCount> od_{};
    bool busy_ = false;
};

// The program's resolution check window opened last (one for the program).
QPointer<CDlgResolution>& lastResolutionWindow();

} // namespace ztx
