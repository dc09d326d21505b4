// `CEqpMapDlg` (template 381 "EQP MAP"): the plant picture with one icon per
// placed sensor, the list of the 32 sensors with their states refreshed every
// 500 ms, and an edit mode that places (left click) and removes (right click)
// the selected sensor's icon. Outside edit mode a click on an icon brings
// that sensor's window up maximized. Close and OK only hide the window; it
// lives as long as its parent, the main window, and writes EQPMAP.INI when
// it goes.
#pragma once

#include "platform/mono_bitmap.h"
#include "platform/timer_host.h"
#include "settings/eqp_map_settings.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QScrollBar;

namespace ztx {

struct AppState;
class EqpMapFrame;

class CEqpMapDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRefreshTimerId = 1;
    static constexpr unsigned kRefreshMs = 500;

    // deviceAlarm gives the latched device-alarm value of sensor n.
    CEqpMapDlg(AppState& app, const QString& iniPath, std::function<int(int n)> deviceAlarm,
               QWidget* parent = nullptr);
    ~CEqpMapDlg() override;

    void LoadMapSettings();
    bool SaveMapSettings();
    // Draws the icon of a sensor and writes it to "RGA%02d.bmp"; false when
    // the file could not be written (the icon is then drawn from memory).
    bool CreateSensorIcon(int sensor, const QString& label, int state);
    static void DrawTextCentered(QPainter& painter, const QString& text, int width, int y);
    static QFont CreateLabelFont(const QString& face, int height);
    // The 64 x 64 picture of an icon and its bits as the file holds them.
    static QImage drawIcon(int sensor, const QString& label, int state);
    static IconBits iconBits(const QImage& icon);

    void OnTimer(int id);
    void OnEditMode();
    void OnSelectSensor(int index);
    // The layout of the picture area and its bars, and the icons loaded.
    void PaintMap();
    void OnHScroll(int code, int position = 0);
    void OnVScroll(int code, int position = 0);
    // Mouse buttons released at a point in screen coordinates.
    void OnLButtonUp(const QPoint& global);
    void OnRButtonUp(const QPoint& global);
    void OnKickIdle();

    EqpMapSensorState StateOf(int n) const;
    QString iconPath(int n) const;

    // For the window and for tests.
    bool editMode() const { return editMode_; }
    int selectedSensor() const { return selected_; }
    const EqpMapSettings& settings() const { return settings_; }
    int iconWrites() const { return iconWrites_; }
    int paintsPosted() const { return paintsPosted_; }
    int horizontalPosition() const;
    int verticalPosition() const;
    QRect areaRect() const { return {areaLeft_, areaTop_, areaWidth_, areaHeight_}; }
    QSize shownSize() const { return {shownWidth_, shownHeight_}; }
    QListWidget* list() const { return list_; }
    TimerHost& timers() { return timers_; }
    QWidget* frameWidget() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void accept() override;

private:
    friend class EqpMapFrame;
    void drawFrame(QPainter& painter);
    QString label(int n) const;
    const QImage& picture();
    void showStateLine(int n, int state);
    void step(QScrollBar* bar, int code, int position);

    AppState& app_;
    QString iniPath_;
    std::function<int(int)> deviceAlarm_;
    EqpMapSettings settings_;
    std::array<int, 33> lastState_{};
    std::array<QImage, 33> iconMemory_{};
    std::array<QImage, 33> iconShown_{};
    bool editMode_ = false;
    int selected_ = 1;
    int areaLeft_ = 0, areaTop_ = 50, areaWidth_ = 0, areaHeight_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    int iconWrites_ = 0;
    int paintsPosted_ = 0;
    bool iconFailureReported_ = false;
    QString pictureKey_;
    QDateTime pictureTime_;
    QImage picture_;
    bool pictureBroken_ = false;
    TimerHost timers_;

    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    QCheckBox* editBox_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLabel* hint_ = nullptr;
    QListWidget* list_ = nullptr;
    EqpMapFrame* frame_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
};

} // namespace ztx
