// `CPendrixZTXView`: the graph view of one sensor window. It holds the
// controls of form 101 (placed at run time), two images and the scales:
// - the surface, as large as the window: what is drawn "straight onto the
//   window" (axes, titles, header texts, panels) lands here, and paintEvent
//   only copies it to the screen;
// - the picture (`m_memBitmap`), in which the pictures build the graph with
//   its frame before one copy puts it onto the surface at
//   (m_graphLeft - 2, 50), or (m_graphLeft - 2, 2) in graph-only windows.
// Two kinds of redraw: `UpdateAllViews` of the document is a full relayout
// (`OnDraw`), new data use only the refresh operations, which redraw one
// picture without a relayout.
#pragma once

#include "measure/document_neighbours.h"
#include "measure/run_control_ports.h"
#include "platform/gui/command_table.h"
#include "platform/gui/gdi_rules.h"
#include "view/axis_scales.h"
#include "view/calib_window.h"
#include "view/display_launchers.h"
#include "view/graph_geometry.h"
#include "view/navigation.h"
#include "view/gui/bar_picture.h"
#include "view/gui/scan_picture.h"
#include "view/gui/trend_picture.h"
#include "view/x_axes.h"
#include "view/y_axis.h"
#include "view/y_range_steps.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CPendrixZTXDoc;
namespace ztx {
class CoverageWatch;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QDialog;
class QTreeWidget;
class QPushButton;
class QScrollBar;

namespace ztx {

struct GraphPenSet;
class SpinButton;
struct AppState;
class RunControl;

class CPendrixZTXView : public QWidget, public GraphView, public RunControlView, public GraphGeometry
{
    Q_OBJECT
public:
    // The pens are the application's; the view uses them and never owns them.
    CPendrixZTXView(CPendrixZTXDoc& doc, const GraphPenSet& pens, QWidget* parent = nullptr);
    ~CPendrixZTXView() override;

    CPendrixZTXDoc& document() { return doc_; }
    const GraphPenSet& pens() const { return pens_; }
    AppState& app();

    // ---- framework entries
    void OnInitialUpdate();
    // The full redraw: layout of the kind, axes and picture.
    void OnDraw();
    void OnSize(int cx, int cy);
    // A closing window draws nothing more.
    void OnDestroy() { closing_ = true; }
    // Counts full redraws (layouts); tests and the end-to-end road read it.
    int layoutCount() const { return layoutCount_; }
    // Counts the pictures redrawn without a relayout (the refresh operations).
    int refreshCount() const { return refreshCount_; }
    // How often the view worked out what of it can be seen.
    int coverageComputations() const;

    // ---- GraphView (the document's refresh calls)
    void RefreshScanGraph() override;
    void DrawTrendGraph() override;
    void DrawTrendGraph2() override;
    void LayoutAnalogView() override;
    void DrawCalibPanel() override;
    void RedrawIfFollowing() override;
    // A new record of a Trend or He leak window (the document's call per
    // sample): drawn now, or held back while it would change nothing anyone
    // sees (the window minimised, covered whole by other windows, or covered
    // but for a strip above the graph whose time stays) and drawn when the
    // view is painted or shown again, or a command reaches it.
    void DrawTrendRecord(bool twoGraph) override;
    // The record held back, drawn now; nothing when none is held.
    void DrawHeldRecord();
    bool RecordHeld() const { return recordHeld_; }
    void UpdateAllViews() override;
    // The full redraw waits for the window's next paint, so changes that come
    // together cost one redraw and a window nobody sees draws nothing until
    // it is shown again. A view whose window was never shown draws at once:
    // its pictures are read straight from its images.
    void Invalidate() override;
    bool PictureStale() const { return stale_; }
    int ScrollMainPos() const override;
    void SetScrollMainPos(int pos, bool repaint) override;
    int ScrollLowerPos() const override;
    void SetScrollLowerPos(int pos, bool repaint) override;

    // ---- RunControlView
    // The run control's call: the selector for the document's stored sweeps.
    void ShowAnalogScanSelector() override;
    void DrawDegasPanel() override;
    void DrawChamberInfo() override;
    void SetDegasButtonText(const QString& text) override;
    void EnableDegasButton(bool enable) override;

    // ---- the degas button 1029
    // The run control that holds the degassing exchange; the sensor window
    // gives it once both exist. Without one the button does nothing.
    void setRunControl(RunControl* runControl) { runControl_ = runControl; }
    void OnDegasStartStop();
    void DegasStartStop();

    // ---- the Y-range buttons 1050, 1030, 1051, 1033, 1031, 1032, 1034, 1035:
    // one step of the main graph's entry of the document's value set; an
    // accepted step redraws the axis and the graph, a refused one nothing.
    void OnMaxMantissaUp();
    void OnMaxMantissaDown();
    void OnMaxExponentUp();
    void OnMaxExponentDown();
    void OnMinMantissaUp();
    void OnMinMantissaDown();
    void OnMinExponentUp();
    void OnMinExponentDown();
    bool StepYRange(YRangeStep step);

    // ---- the display settings (command 32786)
    // The sheet of the document's kind (Scan; Trend and He leak; Analog;
    // Calibration; nothing for the others), then the frame's Linear/Log
    // buttons from the main graph's log flag, whatever the sheet answered.
    void OnDisplaySetting();
    static bool DisplaySettingEnabled(int kind, bool settingsLocked);
    void SetScanDisplay();
    void SetTrendDisplay();
    void SetAnalogDisplay();
    void SetCalibDisplay();
    // The sheets; without one (no display sheets in this build) every
    // sheet answers Cancel without showing anything.
    void setDisplaySheetRunner(DisplaySheetRunner* runner) { sheetRunner_ = runner; }
    // The runner the program's views take when none is set.
    static void setDefaultDisplaySheetRunner(DisplaySheetRunner* runner);
    static DisplaySheetRunner* defaultDisplaySheetRunner();

    // ---- refresh operations
    void ShowAnalogScanSelector(int n);
    void RedrawYAxisAndGraph();
    int IsHostInfoShown();
    void UpdateSysColors();
    static quint32 HalveColor(quint32 colorref);

    // ---- layouts
    void LayoutScanView();
    void LayoutTrendView();
    void LayoutCalibView();
    void LayoutDegasView();

    // ---- axes
    void DrawYAxis();
    void DrawMassAxis();
    void DrawScanTimeAxis();
    void DrawAnalogXAxis();
    void DrawTimeLabels();
    void DrawScan2TimeLabels();
    void DrawTrend2TimeLabels();
    void DrawScanAxes();
    void DrawTrendAxes();
    void DrawScan2Axes();
    void DrawScanSubAxis(int g, int offset);
    void DrawTrendSubAxis(int g, int offset);
    // The limits of row u, graph g of the document's Y scale table, and the
    // unit kind of the running recipe's Y axis.
    YLimits Limits(int u, int g) const;
    int YUnitKind() const;
    // The displayed m/z range of the scan, brought back to the recipe's
    // measured range when stored settings put it out of order.
    MassRange ScanMassRange() const;
    MassRange AnalogMassRange() const;
    void DrawAnalogAxes() { DrawYAxis(); }
    void DrawCalibAxes() { DrawYAxis(); }

    // ---- pictures (background and frame until their drawers come)
    void DrawScanLatest();
    void DrawScanAt();
    // `DrawLevelBar`: the level bar of channel 1..3 at `offset` right of the graph.
    void DrawLevelBar(int channel, int offset, float value);
    // The trend scroll bar under the graph of the single form.
    void PlaceTrendScrollBar();
    // The 2-graph form of Trend: the trend and bar part rectangles, the
    // scroll bar under the trend part and the bar width (view_bars.cpp).
    void LayoutTrend2Parts();
    // The labels under the bars, on the window.
    void DrawBarLabels();
    // After an integral drag: the caption of the value panel, then the picture.
    void RedrawTrendWithCaption();
    // The bands of the lot and date search behind the trend curves.
    void DrawLotSearchBand(float pixelsPerSecond);
    void DrawDateSearchBand(float pixelsPerSecond);
    // A press at m_dragStart in the trend graph moves the cursor to the
    // nearest drawn record (or starts the integral range there).
    void SetTrendCursorFromClick();
    // The scan 2-graph (view_scan2.cpp): the spectrum part and panel from
    // the newest or the shown scan, then `DrawScanPeakTrend`.
    void DrawScan2Latest();
    void DrawScan2At();
    // The peak-trend part and the one copy of the whole picture; false when
    // a stepping search held the picture back.
    bool DrawScanPeakTrend(GdiPainter& mem, GdiPainter& dc);
    void DrawAnalogGraph();
    // A left click of an Analog window: the sweep point under it becomes the
    // cursor (inside the graph only).
    void SetAnalogCursorByClick(int x, int y);
    void DrawCalibGraph();

    // ---- printing: Print (57607), print direct (57608) and Print Preview
    // (57609) are the view's commands, but the printouts lie above the view;
    // the window that holds the view fills these routes. Without them the
    // commands do nothing.
    struct PrintRoutes
    {
        std::function<void()> print;
        std::function<bool()> direct;
        std::function<void()> preview;
    };
    void setPrintRoutes(PrintRoutes routes) { printRoutes_ = std::move(routes); }
    void OnFilePrint();
    // False when the page could not be printed.
    bool OnFilePrintDirect();
    void OnFilePrintPreview();
    // The window drawn (once, when it never was) and a held record drawn.
    void PrepareForPrinting();

    // ---- navigation: record scroll bars, clicks, cursor keys, X range and
    // span (view_navigation.cpp)
    // The view's commands and their update handlers (the first part of a
    // sensor window's command chain).
    CommandTable& commands() { return commands_; }
    // A scroll code (SB_*) of bar 1072 or 1074 with the thumb position.
    void OnHScroll(int code, int pos, QScrollBar* bar);
    void OnLButtonDown(QPoint point);
    void OnRButtonDown(QPoint point);
    // A left click of a Scan window: the cursor m/z, or the scan picked in
    // the peak trend.
    void SelectByClick(int x, int y);
    void OnCursorLeft();
    void OnCursorRight();
    void OnShiftLeft();
    void OnShiftRight();
    void OnShiftLeftWide();
    void OnShiftRightWide();
    void OnExpandX();
    void OnShrinkX();
    void OnFitting();
    void OnLatestData();
    void OnSelChangeSpan(int index);
    void OnChangeAnalogScanNo();
    void OnToggleNumericDisplay();
    void OnTwoGraphRatio();
    // The sensor's m/z limits and the analog maximum in units.
    int SensorMinimumMass() const;
    int SensorMaximumMass() const;
    int AnalogMaximum() const;

    // ---- what the pictures share
    // The picture's graph area (width + 4) x (height + 4) in "Back", with
    // the sunken edge around it: what a picture without data shows.
    void PaintEmptyPicture();
    // The picture's graph rectangle onto the surface, then the screen.
    void CopyPicture();
    // Where the picture's (0, 0) lands on the surface.
    QPoint PictureOrigin() const;
    // A painter on the surface with the view's face and text colours.
    void PrepareSurfacePainter(GdiPainter& gdi, const QFont& font, TextBackground mode) const;
    bool GraphOnly() const;
    // Whether the records of a Scan or Trend window are followed (not a
    // file, the main scroll bar at 0x7FFF, or no record at all).
    bool Following() const;
    int SpanIndex() const;

    // ---- images
    QImage& surface() { return surface_; }
    const QImage& surface() const { return surface_; }
    QImage m_memBitmap;

    // ---- scales (written by the axes, read by every picture)
    YAxisScales m_yScales;
    MassAxisScale m_massScale;
    TimeAxisScale m_timeScale;
    // The value at the bottom and the pixels per unit of the graphs 0..3.
    float AxisOrigin(int g) const { return m_yScales.graph[size_t(g)].origin; }
    float AxisScale(int g) const { return m_yScales.graph[size_t(g)].scale; }

    // ---- members the pictures and handlers share
    QFont m_fontNormal, m_fontSmall, m_fontVertical, m_fontLarge;
    QColor m_faceColor, m_textColor;
    std::array<int, kTrendSpans> m_spanSeconds{};
    std::array<int, kTrendSpans> m_spanDivisions{};
    QRect m_clientRect;
    int m_mouseMode = 0;
    QPoint m_dragStart, m_dragEnd;
    // The trend picture's window, point buffer and search stepping.
    TrendPictureState m_trend;
    // The peak trend of the scan 2-graph: its window and curve points, read
    // by the click that picks a scan.
    TrendWindow m_peakWindow;
    // The calibration curve: the window shown, and the last drawn point of
    // the curve on the window, from which the next live segment starts. Not
    // valid until a full redraw has run since the last resize or scroll.
    struct CalibPictureState
    {
        CalibWindow window;
        QPoint lastPoint;
        bool valid = false;
        int drawnScroll = 0x7FFF;
        // The texts of the live update and the time labels as the window
        // shows them since the last full redraw: one that reads the same is
        // not written (nor measured) again.
        std::vector<GdiText> shown;
    };
    CalibPictureState m_calib;
    int m_backgroundIndex = 0;
    int m_integralStart = 0;
    int m_integralEnd = 0;
    int m_cursorIndex = -1;
    int m_listTop = 0;
    QString m_comment;
    // The 2-graph parts (picture coordinates) and their drawing widths.
    QRect m_spectrumPartRect, m_trendPartRect, m_barPartRect;
    int m_spectrumPartWidth = 0, m_trendPartWidth = 0, m_barPartWidth = 0;
    // Search state.
    int m_scrolledPicture = 0;
    int m_lotSearchOn = 0, m_lotSearchState = 0, m_lotBandFirst = 0, m_lotBandLast = 0;
    int m_dateSearchOn = 0, m_dateSearchState = 0, m_dateBandFirst = 0, m_dateBandLast = 0;
    int m_searchFirstIndex = 0, m_glassFilterOn = 0;
    QString m_searchLotId, m_searchDate, m_searchGlassId;
    // Channel-list state.
    int m_listRangeFirst = 0, m_listRangeLast = 0;
    int m_listSecondary = -1, m_listAllSel = -1, m_listSelSel = -1;
    int m_showSelList = 1, m_selListReady = 0, m_selListChanged = 0;
    std::array<int, 410> m_checkSnapshot{};
    std::array<int, 410> m_selListSlot{};

    // ---- controls of form 101
    QScrollBar* m_scrollMain = nullptr;   // 1072
    QScrollBar* m_scrollLower = nullptr;  // 1074
    QComboBox* m_comboSpan = nullptr;     // 1073
    QPushButton* m_btnStart = nullptr;    // 1029
    QLabel* m_staticComment = nullptr;    // 1246
    QPushButton* m_btnSearch = nullptr;   // 1844
    QPushButton* m_btnMaxMantUp = nullptr;    // 1050
    QPushButton* m_btnMaxMantDown = nullptr;  // 1030
    QPushButton* m_btnMaxExpUp = nullptr;     // 1051
    QPushButton* m_btnMaxExpDown = nullptr;   // 1033
    QPushButton* m_btnMinMantUp = nullptr;    // 1031
    QPushButton* m_btnMinMantDown = nullptr;  // 1032
    QPushButton* m_btnMinExpUp = nullptr;     // 1034
    QPushButton* m_btnMinExpDown = nullptr;   // 1035
    QTreeWidget* m_listAll = nullptr;         // 2546
    QTreeWidget* m_listSelected = nullptr;    // 2547
    QLineEdit* m_editSweep = nullptr;         // 2610
    SpinButton* m_spinSweep = nullptr;        // 2609
    // The control of a form id, or nullptr.
    QWidget* control(int id) const;
    // The eight Y-range buttons in the order of their places.
    std::array<QPushButton*, 8> yRangeButtons() const;

    // The arrow pictures of the Y-range buttons: 7 x 4 up, 6 x 4 down.
    static QImage arrowUpPicture(const QColor& face, const QColor& text);
    static QImage arrowDownPicture(const QColor& face, const QColor& text);

    // The menu pruning of the first window of a run (once per run; 32948 on
    // every window). The main window's menu bar is given by the frame.
    static void PruneMenus(AppState& app, QWidget* menuOwner);

    // Asked of the document title of a file window, and of the frame's
    // Linear/Log and recipe-kind buttons.
    std::function<void(int logScale)> setYScaleButtons;

    // ---- the integral range, the background position and double clicks
    // The drag of an integral range: only the left button held, the mode on
    // and a press in the trend graph (m_mouseMode 1).
    void OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint point);
    void OnLButtonUp(QPoint point);
    void OnLButtonDblClk(QPoint point);
    // The released x snapped to a record: m_integralEnd and the band's end;
    // false (after its message) for an empty range.
    bool SnapIntegralEnd(int x, int y);
    // The two questions of the background subtraction at m_backgroundIndex.
    void ConfirmBackground();
    // Enter while the background-position mode is on; false for every
    // other key, which then takes its usual way.
    bool PreTranslateKey(int key);

    // ---- the channel lists 2546 and 2547 (scan 2-graph windows)
    // Runs inside OnDraw: places, rebuilds and shows or hides both lists.
    void RefreshChannelLists(bool listCondition);
    // `newCheck`: the row's new tick (0 or 1), or -1 when only the
    // selection moved to the row.
    void OnItemChangedAllList(int row, int newCheck);
    void OnItemChangedSelList(int row);
    void OnColumnClickAllList();
    void OnColumnClickSelList();
    void OnDblClkAllList(int row);
    void OnDblClkSelList(int row);

    // ---- the lot and date search (button 1844)
    void OnSearch();

    // The view's modal dialogs (search filter, Set Line, comment); a test
    // answers them here. Empty: the dialog runs.
    std::function<int(QDialog& dialog)> runModal;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The first show runs OnInitialUpdate and the first full redraw, once
    // the frame and the document's neighbours are in place.
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Enter of the form and its controls (the background confirmation).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // The commands, accelerators and control signals of the navigation.
    void registerNavigation();
    // The trend picture of the window's form (2-graph or single).
    void drawTrendOfForm();
    void drawTrendForm(bool twoGraph);
    // Whether a new record would change nothing anyone sees now.
    bool recordCanWait();
    // The rectangles a record painted on the surface, brought to the
    // screen; the controls beside them are not painted again.
    void updateChanged(const GdiDamageRecord& damage);
    // The time axis's window values of the last picture, read by the labels,
    // the search and the printouts.
    void publishTimeScale(const TrendWindow& w);
    // The bar part of the 2-graph trend picture, handed to the trend picture.
    void addBarPart(TrendPictureInput& in);
    BarPartInput barPartInput(int cursorIndex) const;
    // A shift of the displayed m/z (Scan) or unit (Analog) range, then the
    // full redraw.
    void shiftXRange(XRange (*op)(XRange, const XLimits&));
    // The record span of a time axis in whole seconds: elapsed or calendar.
    qint64 recordDuration(bool calendar) const;
    void connectYRangeButtons();
    void placeYRangeButtons(bool show);
    void hideYRangeButtons();
    void writeRecipeLine(GdiPainter& gdi);
    void placeComment(int width, bool show);
    void placeSpanBox(bool show, bool select);
    void ensureSurface();
    TrendPictureInput trendPictureInput();
    ScanPictureInput scanPictureInput(bool newest);
    void drawScanPicture(bool newest);
    void drawScan2Picture(bool newest);
    void writeListValues(bool newest);
    void paintSearchBand(int first, int last, float pixelsPerSecond);
    void clearSurface();
    // The rubber band from a to b erased and the one from a to c drawn on
    // the surface, inverting their insides (drawing one twice restores what
    // was there).
    void xorRubberBand(QPoint a, QPoint b, QPoint c);
    int runDialog(QDialog& dialog);
    // The Set Line dialog for one channel row; true when the row was taken
    // off the trend graph.
    bool editChannelLine(int slot, int flag, const QString& caption);
    void setAllListCheck(int flag, bool ticked);
    // One thumb or line move of the bar the search positions.
    void searchThumbTrack(int pos);
    void searchLine(bool right);
    // The calibration picture: the memory picture of the window's curve
    // (`live`: the redraw of a decimated point while following, whose last
    // drawn point is the newest value's at the reserve's edge), the times,
    // the panel and the live segment.
    void paintCalibPicture(bool live);
    void writeCalibTimes(GdiPainter& gdi);
    void writeCalibPanel(GdiPainter& gdi);
    void writeCalibLiveValues(GdiPainter& gdi);
    void drawCalibSegment(GdiPainter& gdi, int x, float value);
    void writeCalibTimeLabels(GdiPainter& gdi);
    // A text of the calibration window, left out when the window already
    // shows it at that place.
    void writeCalibText(GdiPainter& gdi, const GdiText& text);
    // The time labels onto the surface.
    void writeTimeLabels(std::vector<GdiText> texts);
    // The texts DrawTimeLabels writes, with their places.
    std::vector<GdiText> TimeLabelTexts();

    CPendrixZTXDoc& doc_;
    PrintRoutes printRoutes_;
    const GraphPenSet& pens_;
    QImage surface_;
    bool closing_ = false;
    bool initialised_ = false;
    bool recordHeld_ = false;
    // Invalidated since the last full redraw: the next paint draws in full.
    bool stale_ = false;
    // Inside paintEvent: the full redraw leaves the update to the paint.
    bool painting_ = false;
    // The time of the record the value panel showed at the last picture.
    std::optional<qint64> shownRecordTime_;
    // What of the view can be seen, kept between the moves of the windows.
    ztx::CoverageWatch* coverage_ = nullptr;
    // The time labels as the surface shows them since it was last cleared
    // or a picture was drawn afresh: a record whose labels read the same
    // does not write them again.
    std::vector<GdiText> timeLabelsShown_;
    // Inside a record's drawing: the labels leave the update to it.
    bool drawingRecord_ = false;
    int layoutCount_ = 0;
    int refreshCount_ = 0;
    int chamberLeft_ = 0;
    RunControl* runControl_ = nullptr;
    CommandTable commands_;
    DisplaySheetRunner* sheetRunner_ = nullptr;
    // After a sheet: the store's effects on the pens, the scroll bar and the views.
    void applyDisplayStore(const DisplayStoreResult& result);
    DisplaySheetRunner* sheetRunner() const;
    template <typename Sheet>
    void runDisplaySheet(Sheet sheet, int (DisplaySheetRunner::*run)(Sheet&, const DisplayApply<Sheet>&),
                         DisplayStoreResult (*store)(const Sheet&, CPendrixZTXDoc&, AppState&, DisplayStoreForm));
    // What the labels under the bars on the surface were written for;
    // empty once the surface was cleared.
    std::vector<float> barLabelsShown_;
};

} // namespace ztx
