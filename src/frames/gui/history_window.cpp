#include "frames/gui/history_window.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

CHistoryDoc::CHistoryDoc(ztx::AppState& app) : app_(app) {}

CHistoryDoc::~CHistoryDoc()
{
    if (m_sensorNo < 1 || m_sensorNo > ztx::kSensors)
        return;
    ztx::SensorRuntime& slot = app_.sensorState[size_t(m_sensorNo)];
    // Only this document's own slot: a document whose window never opened
    // must not close the sensor's open one.
    if (slot.historyDoc == this) {
        slot.historyDoc = nullptr;
        slot.heLogOpen = 0;
    }
}

void CHistoryDoc::ReloadLog()
{
    if (m_sensorNo >= 1 && m_sensorNo <= ztx::kSensors) {
        // With its sensor window gone the window keeps the copy it has.
        if (const CPendrixZTXDoc* doc = app_.SensorDocument[size_t(m_sensorNo)])
            doc->GetHeCalibHistory(m_count, m_records);
    }
    if (m_view)
        m_view->RefillLines();
}

namespace ztx {

CHistoryView::CHistoryView(CHistoryDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc)
{
    setObjectName(QStringLiteral("id_247"));
    font_ = QFont(QStringLiteral("Luchida Console"));
    font_.setPixelSize(10);
    font_.setStyleHint(QFont::Monospace);
    font_.setFixedPitch(true);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!settingBars_ && v != topLine_)
            OnVScroll(SB_THUMBPOSITION, v);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!settingBars_ && v != leftColumn_)
            OnHScroll(SB_THUMBPOSITION, v);
    });
}

CHistoryView::~CHistoryView()
{
    if (doc_.m_view == this)
        doc_.m_view = nullptr;
}

void CHistoryView::OnInitialUpdate()
{
    doc_.m_view = this;
    doc_.m_title = QStringLiteral("Sensor %1  Log of He sensitivity calibration").arg(doc_.m_sensorNo);
    RefillLines();
}

void CHistoryView::RefillLines()
{
    lines_ = heCalibLogLines(doc_.m_count, doc_.m_records);
    viewport()->update();
}

void CHistoryView::OnDraw(QPainter* painter)
{
    const QSize client = viewport()->size();
    usableHeight_ = client.height() - 10;
    usableWidth_ = client.width() - 10;
    linesPerPage_ = std::max(0, usableHeight_ / kLineHeight);
    columnsPerPage_ = std::max(0, usableWidth_ / kCharWidth);
    if (painter)
        painter->fillRect(QRect(QPoint(0, 0), client), palette().color(QPalette::Base));
    longestLine_ = 0;
    const int n = int(lines_.size());
    if (n == 0) {
        vMax_ = hMax_ = 0;
        return;
    }
    if (linesPerPage_ < n) {
        // Standing at the end, the view follows the newest lines.
        if (topLine_ == vMax_)
            topLine_ = n - linesPerPage_;
        vMax_ = n - linesPerPage_;
    } else {
        vMax_ = 0;
        topLine_ = 0;
    }
    const int last = std::min(n, topLine_ + std::max(linesPerPage_, 0));
    for (int k = topLine_; k < last; ++k)
        longestLine_ = std::max(longestLine_, int(lines_[size_t(k)].size()));
    if (longestLine_ > columnsPerPage_) {
        hMax_ = longestLine_ - columnsPerPage_;
    } else {
        hMax_ = 0;
        leftColumn_ = 0;
    }
    if (painter) {
        painter->setFont(font_);
        painter->setPen(palette().color(QPalette::Text));
        for (int k = topLine_; k < last; ++k)
            painter->drawText(QRect(-(leftColumn_ * kCharWidth), (k - topLine_) * kLineHeight,
                                    int(lines_[size_t(k)].size()) * kCharWidth + 20, kLineHeight),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                              QString::fromLatin1(lines_[size_t(k)]));
    }
    setBars();
}

void CHistoryView::OnSize(int width, int height)
{
    usableHeight_ = height - 10;
    usableWidth_ = width - 10;
    linesPerPage_ = std::max(0, usableHeight_ / kLineHeight);
    columnsPerPage_ = std::max(0, usableWidth_ / kCharWidth);
    const int n = int(lines_.size());
    if (n == 0) {
        vMax_ = hMax_ = 0;
        return;
    }
    vMax_ = n - linesPerPage_;
    if (vMax_ <= 0) {
        vMax_ = 0;
        topLine_ = 0;
    }
    topLine_ = std::min(topLine_, vMax_); // the bar cannot stand past its range
    hMax_ = longestLine_ - columnsPerPage_;
    if (hMax_ <= 0) {
        hMax_ = 0;
        leftColumn_ = 0;
    }
    leftColumn_ = std::min(leftColumn_, hMax_);
    setBars();
}

void CHistoryView::setBars()
{
    settingBars_ = true;
    verticalScrollBar()->setRange(0, vMax_);
    verticalScrollBar()->setPageStep(std::max(1, linesPerPage_));
    verticalScrollBar()->setValue(topLine_);
    horizontalScrollBar()->setRange(0, hMax_);
    horizontalScrollBar()->setPageStep(std::max(1, columnsPerPage_));
    horizontalScrollBar()->setValue(leftColumn_);
    settingBars_ = false;
}

namespace {

// The step of a scroll code on a bar standing at `current`; the end codes
// count only where `ends` says so (the vertical bar).
int scrollDelta(int code, int position, int current, int maximum, int perPage, bool ends)
{
    const int page = std::max(1, perPage);
    switch (code) {
    case CHistoryView::SB_LINEUP: return -1;
    case CHistoryView::SB_LINEDOWN: return 1;
    case CHistoryView::SB_PAGEUP: return -page;
    case CHistoryView::SB_PAGEDOWN: return page;
    case CHistoryView::SB_TOP: return ends ? -current : 0;
    case CHistoryView::SB_BOTTOM: return ends ? maximum - current : 0;
    case CHistoryView::SB_THUMBPOSITION:
    case CHistoryView::SB_THUMBTRACK: return position - current;
    default: return 0;
    }
}

} // namespace

void CHistoryView::OnVScroll(int code, int position)
{
    scrollBy(scrollDelta(code, position, topLine_, vMax_, linesPerPage_, true), true);
}

void CHistoryView::OnHScroll(int code, int position)
{
    scrollBy(scrollDelta(code, position, leftColumn_, hMax_, columnsPerPage_, false), false);
}

void CHistoryView::scrollBy(int delta, bool vertical)
{
    int& current = vertical ? topLine_ : leftColumn_;
    const int maximum = vertical ? vMax_ : hMax_;
    delta = std::clamp(delta, -current, std::max(maximum - current, -current));
    if (delta == 0) {
        setBars(); // a bar the user moved returns to where the view is
        return;
    }
    current = std::clamp(current + delta, 0, std::max(maximum, 0));
    ++scrolls_;
    setBars();
    viewport()->update();
}

bool CHistoryView::OnKeyDown(int key)
{
    switch (key) {
    case Qt::Key_PageUp: OnVScroll(SB_PAGEUP); return true;
    case Qt::Key_PageDown: OnVScroll(SB_PAGEDOWN); return true;
    case Qt::Key_Home: OnVScroll(SB_TOP); return true;
    case Qt::Key_End: OnVScroll(SB_BOTTOM); return true;
    case Qt::Key_Up: OnVScroll(SB_LINEUP); return true;
    case Qt::Key_Down: OnVScroll(SB_LINEDOWN); return true;
    default: return false;
    }
}

void CHistoryView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    OnDraw(&painter);
}

void CHistoryView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    OnSize(viewport()->width(), viewport()->height());
}

void CHistoryView::keyPressEvent(QKeyEvent* event)
{
    if (!OnKeyDown(event->key()))
        QAbstractScrollArea::keyPressEvent(event);
}

void CHistoryView::scrollContentsBy(int, int)
{
    // The view draws its lines from the top line and left column itself.
    viewport()->update();
}

CHistoryChildWnd::CHistoryChildWnd(std::unique_ptr<CHistoryDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), doc_(std::move(doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new CHistoryView(*doc_, this);
    setWidget(view_);
    resize(760, 360);
}

CHistoryChildWnd::~CHistoryChildWnd()
{
    // The view goes before the document it shows.
    delete view_;
    view_ = nullptr;
}

void CHistoryChildWnd::focusInEvent(QFocusEvent* event)
{
    QMdiSubWindow::focusInEvent(event);
    m_focus = 1;
}

void CHistoryChildWnd::focusOutEvent(QFocusEvent* event)
{
    QMdiSubWindow::focusOutEvent(event);
    m_focus = 0;
}

CHistoryChildWnd* OpenHeCalibLogWindow(QMdiArea& area, AppState& app, CPendrixZTXDoc* activeDocument,
                                       const std::function<CHistoryChildWnd*(std::unique_ptr<CHistoryDoc>)>& create)
{
    if (auto* log = qobject_cast<CHistoryChildWnd*>(area.activeSubWindow())) {
        area.setActiveSubWindow(log);
        return nullptr;
    }
    if (!activeDocument)
        return nullptr;
    const int n = activeDocument->sensorNo;
    if (n < 1 || n > kSensors || app.sensorState[size_t(n)].heLogOpen)
        return nullptr;
    auto doc = std::make_unique<CHistoryDoc>(app);
    doc->m_sensorNo = n;
    activeDocument->GetHeCalibHistory(doc->m_count, doc->m_records);
    CHistoryDoc* kept = doc.get();
    CHistoryChildWnd* window = nullptr;
    if (create) {
        window = create(std::move(doc));
    } else {
        window = new CHistoryChildWnd(std::move(doc));
        area.addSubWindow(window);
    }
    if (!window)
        return nullptr;
    if (!app.reloadHeCalibLog)
        app.reloadHeCalibLog = [](CHistoryDoc* d) { d->ReloadLog(); };
    app.sensorState[size_t(n)].heLogOpen = 1;
    app.sensorState[size_t(n)].historyDoc = kept;
    window->view()->OnInitialUpdate();
    window->setWindowTitle(kept->m_title);
    window->show();
    return window;
}

} // namespace ztx
