// The He calibration log window of one sensor: `CHistoryDoc` keeps a copy of
// the sensor document's results, `CHistoryView` shows them as fixed-pitch
// lines of 10 pixels and columns of 7, and `CHistoryChildWnd` is its MDI
// window. At most one per sensor; the application's per-sensor slot knows it
// while it is open, and the document's destructor empties that slot.
#pragma once

#include "measure/he_history.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CPendrixZTXDoc;
class QMdiArea;

namespace ztx {
struct AppState;
class CHistoryView;
} // namespace ztx

class CHistoryDoc
{
public:
    explicit CHistoryDoc(ztx::AppState& app);
    ~CHistoryDoc();
    CHistoryDoc(const CHistoryDoc&) = delete;
    CHistoryDoc& operator=(const CHistoryDoc&) = delete;

    qint32 m_count = 0;
    std::array<ztx::HeCalibHistoryEntry, ztx::kHeHistoryEntries> m_records{};
    qint32 m_sensorNo = 1;
    ztx::CHistoryView* m_view = nullptr; // not owned
    QString m_title;

    // Copies the sensor's results again from its document and refills the view.
    void ReloadLog();
    ztx::AppState& app() { return app_; }

private:
    ztx::AppState& app_;
};

namespace ztx {

class CHistoryView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kLineHeight = 10;
    static constexpr int kCharWidth = 7;

    explicit CHistoryView(CHistoryDoc& doc, QWidget* parent = nullptr);
    ~CHistoryView() override;

    // The document's view is this one, the title is set and the lines built.
    void OnInitialUpdate();
    void RefillLines();
    // What the paint works out before it draws: page sizes, the scroll maxima
    // and the lines in view (the end is followed while the bar stands there).
    void OnDraw(QPainter* painter);
    void OnSize(int width, int height);
    // Scroll bar codes as the system numbers them.
    enum ScrollCode
    {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_BOTTOM = 7,
        SB_ENDSCROLL = 8
    };
    void OnVScroll(int code, int position = 0);
    void OnHScroll(int code, int position = 0);
    // True when the key scrolled (or was a scroll key); others go on.
    bool OnKeyDown(int key);

    const std::vector<QByteArray>& lines() const { return lines_; }
    int topLine() const { return topLine_; }
    int leftColumn() const { return leftColumn_; }
    int verticalMaximum() const { return vMax_; }
    int horizontalMaximum() const { return hMax_; }
    int linesPerPage() const { return linesPerPage_; }
    int columnsPerPage() const { return columnsPerPage_; }
    // How often the view was scrolled (repainted by a scroll).
    int scrolls() const { return scrolls_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setBars();
    void scrollBy(int delta, bool vertical);

    CHistoryDoc& doc_;
    QFont font_;
    std::vector<QByteArray> lines_;
    int topLine_ = 0;
    int vMax_ = 0;
    int leftColumn_ = 0;
    int hMax_ = 0;
    int usableHeight_ = 0;
    int usableWidth_ = 0;
    int linesPerPage_ = 0;
    int columnsPerPage_ = 0;
    int longestLine_ = 0;
    int scrolls_ = 0;
    bool settingBars_ = false;
};

class CHistoryChildWnd : public QMdiSubWindow
{
    Q_OBJECT
public:
    // Takes the document: it goes with the window.
    CHistoryChildWnd(std::unique_ptr<CHistoryDoc> doc, QWidget* parent = nullptr);
    ~CHistoryChildWnd() override;

    CHistoryDoc* document() const { return doc_.get(); }
    CHistoryView* view() const { return view_; }
    // 1 while the window itself has the keyboard focus.
    int m_focus = 0;
    // The update of Save (57603): enabled only while the focus flag is clear.
    bool saveEnabled() const { return m_focus == 0; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<CHistoryDoc> doc_;
    CHistoryView* view_;
};

// `CMainFrame::OpenHeCalibLogWindow` for the sensor window or log window
// that is active in the area: a log window is activated again; for a sensor
// whose log is open nothing happens; otherwise a new window with a copy of
// the sensor's results. `create` stands for the template's frame creation
// and may fail (nullptr), which marks nothing open. Returns the window the
// command opened, nullptr when it opened none.
CHistoryChildWnd* OpenHeCalibLogWindow(QMdiArea& area, AppState& app, CPendrixZTXDoc* activeDocument,
                                       const std::function<CHistoryChildWnd*(std::unique_ptr<CHistoryDoc>)>& create =
                                           {});

} // namespace ztx
