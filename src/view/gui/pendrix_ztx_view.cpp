#include "view/gui/pendrix_ztx_view.h"

#include "view/gui/coverage_watch.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/codepage.h"
#include "platform/number_text.h"
#include "platform/gui/spin_button.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/analog_picture.h"
#include "view/gui/channel_list_delegate.h"
#include "view/gui/degas_picture.h"
#include "view/gui/menu_pruning.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace ztx {

namespace {
constexpr int kFollow = 0x7FFF;

QFont screenFont(const char* face, int pixelHeight, int stretch)
{
    QFont f(QString::fromLatin1(face));
    f.setPixelSize(pixelHeight);
    f.setStyleStrategy(QFont::NoAntialias);
    // The faces are narrow bitmap fonts where they exist; the fallback is
    // narrowed to about their widths, so the texts keep to the places the
    // layouts give them (a "1x10" label ends before its exponent).
    f.setStretch(stretch);
    return f;
}
} // namespace

CPendrixZTXView::CPendrixZTXView(CPendrixZTXDoc& doc, const GraphPenSet& pens, QWidget* parent)
    : QWidget(parent), doc_(doc), pens_(pens)
{
    setObjectName(QStringLiteral("SensorView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    coverage_ = new ztx::CoverageWatch(this);
    m_faceColor = syscolor::buttonFace();
    m_textColor = syscolor::windowText();
    createControls();
    registerNavigation();
}

CPendrixZTXView::~CPendrixZTXView()
{
    closing_ = true;
}

AppState& CPendrixZTXView::app()
{
    return doc_.app();
}

// ---------------------------------------------------------------- controls

void CPendrixZTXView::createControls()
{
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QStringLiteral("id_%1").arg(id));
        return w;
    };
    m_scrollMain = new QScrollBar(Qt::Horizontal, this);
    named(m_scrollMain, 1072);
    m_scrollLower = new QScrollBar(Qt::Horizontal, this);
    named(m_scrollLower, 1074);
    for (QScrollBar* bar : {m_scrollMain, m_scrollLower}) {
        bar->setRange(0, kFollow);
        bar->setValue(kFollow);
        bar->setEnabled(false);
        bar->hide();
    }
    m_comboSpan = new QComboBox(this);
    named(m_comboSpan, 1073);
    for (const char* item : kTrendSpanNames)
        m_comboSpan->addItem(QString::fromLatin1(item));
    m_comboSpan->hide();
    m_btnStart = new QPushButton(QStringLiteral("Start"), this);
    named(m_btnStart, 1029);
    m_btnStart->hide();
    connect(m_btnStart, &QPushButton::clicked, this, [this] { OnDegasStartStop(); });
    m_staticComment = new QLabel(this);
    named(m_staticComment, 1246);
    m_staticComment->hide();
    m_btnSearch = new QPushButton(QStringLiteral("Search"), this);
    named(m_btnSearch, 1844);
    m_btnSearch->hide();
    auto arrow = [&](QPushButton*& b, int id) {
        b = new QPushButton(this);
        named(b, id);
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(kYRangeButtonWidth, kYRangeButtonHeight);
        b->hide();
    };
    arrow(m_btnMaxMantUp, 1050);
    arrow(m_btnMaxMantDown, 1030);
    arrow(m_btnMaxExpUp, 1051);
    arrow(m_btnMaxExpDown, 1033);
    arrow(m_btnMinMantUp, 1031);
    arrow(m_btnMinMantDown, 1032);
    arrow(m_btnMinExpUp, 1034);
    arrow(m_btnMinExpDown, 1035);
    connectYRangeButtons();
    // The channel lists come empty and hidden; the full redraw fills them.
    m_listAll = new QTreeWidget(this);
    named(m_listAll, 2546);
    m_listSelected = new QTreeWidget(this);
    named(m_listSelected, 2547);
    for (QTreeWidget* list : {m_listAll, m_listSelected}) {
        list->setRootIsDecorated(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setItemDelegate(new ChannelListDelegate(app().trendGraphColorSlots, list));
        list->header()->setSectionsClickable(true);
        list->hide();
    }
    connect(m_listAll, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            OnItemChangedAllList(m_listAll->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked ? 1 : 0);
    });
    connect(m_listAll, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            OnItemChangedAllList(m_listAll->indexOfTopLevelItem(item), -1);
    });
    connect(m_listSelected, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            OnItemChangedSelList(m_listSelected->indexOfTopLevelItem(item));
    });
    connect(m_listAll->header(), &QHeaderView::sectionClicked, this, [this] { OnColumnClickAllList(); });
    connect(m_listSelected->header(), &QHeaderView::sectionClicked, this, [this] { OnColumnClickSelList(); });
    connect(m_listAll, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClkAllList(m_listAll->indexOfTopLevelItem(item)); });
    connect(m_listSelected, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClkSelList(m_listSelected->indexOfTopLevelItem(item)); });
    connect(m_btnSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    m_editSweep = new QLineEdit(this);
    named(m_editSweep, 2610);
    m_editSweep->hide();
    m_spinSweep = new SpinButton(m_editSweep, this);
    named(m_spinSweep, 2609);
    m_spinSweep->hide();
    // Enter reaches the background confirmation from wherever the focus is
    // in the form.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QWidget* CPendrixZTXView::control(int id) const
{
    return findChild<QWidget*>(QStringLiteral("id_%1").arg(id), Qt::FindDirectChildrenOnly);
}

std::array<QPushButton*, 8> CPendrixZTXView::yRangeButtons() const
{
    return {m_btnMaxMantUp, m_btnMaxMantDown, m_btnMaxExpUp, m_btnMaxExpDown,
            m_btnMinMantUp, m_btnMinMantDown, m_btnMinExpUp, m_btnMinExpDown};
}

QImage CPendrixZTXView::arrowUpPicture(const QColor& face, const QColor& text)
{
    QImage img(7, 4, QImage::Format_RGB32);
    img.fill(face);
    GdiPainter gdi(&img);
    gdi.setPen(gdiPen(text));
    gdi.line(3, 0, 5, 0);
    gdi.line(2, 1, 6, 1);
    gdi.line(1, 2, 7, 2);
    return img;
}

QImage CPendrixZTXView::arrowDownPicture(const QColor& face, const QColor& text)
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(face);
    GdiPainter gdi(&img);
    gdi.setPen(gdiPen(text));
    gdi.line(0, 0, 6, 0);
    gdi.line(1, 1, 5, 1);
    gdi.line(2, 2, 4, 2);
    return img;
}

// ---------------------------------------------------------------- life cycle

void CPendrixZTXView::OnInitialUpdate()
{
    if (initialised_)
        return;
    initialised_ = true;
    // Every sensor window opens maximised.
    if (QWidget* frame = parentWidget()) {
        while (frame->parentWidget() && !frame->inherits("QMdiSubWindow"))
            frame = frame->parentWidget();
        if (frame->inherits("QMdiSubWindow"))
            frame->showMaximized();
    }
    m_fontNormal = screenFont("MS Sans Serif", 16, 62);
    m_fontSmall = screenFont("MS Sans Serif", 14, 62);
    m_fontLarge = screenFont("Luchida Console", 36, 75);
    m_fontVertical = screenFont("Luchida Console", 14, 75);
    m_spanSeconds = kTrendSpanSeconds;
    m_spanDivisions = kTrendSpanDivisions;

    const QIcon up(QPixmap::fromImage(arrowUpPicture(syscolor::buttonFace(), syscolor::windowText())));
    const QIcon down(QPixmap::fromImage(arrowDownPicture(syscolor::buttonFace(), syscolor::windowText())));
    for (QPushButton* b : {m_btnMinMantUp, m_btnMinExpUp, m_btnMaxMantUp, m_btnMaxExpUp}) {
        b->setIcon(up);
        b->setIconSize(QSize(7, 4));
    }
    for (QPushButton* b : {m_btnMinMantDown, m_btnMinExpDown, m_btnMaxMantDown, m_btnMaxExpDown}) {
        b->setIcon(down);
        b->setIconSize(QSize(6, 4));
    }
    for (QScrollBar* bar : {m_scrollMain, m_scrollLower}) {
        bar->setRange(0, kFollow);
        bar->setValue(kFollow);
        bar->setEnabled(false);
    }
    m_faceColor = syscolor::buttonFace();
    m_textColor = syscolor::windowText();
    m_mouseMode = m_backgroundIndex = m_integralStart = m_integralEnd = 0;

    const int count = int(doc_.RecordCount());
    const int kind = doc_.measureMode;
    if (doc_.fromFile) {
        if (kind == KindScan) {
            if (count > 1) {
                m_scrollMain->setValue(int(double(doc_.ShownRecordIndex) / (count - 1) * 32767));
                m_scrollLower->setValue(int(double(doc_.TrendScrollIndex) / (count - 1) * 32767));
            } else {
                m_scrollMain->setValue(0);
                m_scrollLower->setValue(0);
            }
        } else if (kind == KindTrend || kind == KindHeLeak) {
            if (count > 0 && doc_.TrendScrollIndex > quint32(count - 1))
                doc_.TrendScrollIndex = quint32(count - 1);
            m_scrollMain->setValue(count < 2 ? 0 : int(double(doc_.TrendScrollIndex) / (count - 1) * 32767));
        }
        if (SensorWindow* w = doc_.neighbours().window) {
            constexpr int Inactive = 3;
            w->ResetPowerLamps();
            w->SetTpInterlockLamp(Inactive);
            w->SetPPErrorLamp(Inactive);
            w->SetPPWarningLamp(Inactive);
            w->SetTpSetpointLamp(Inactive);
            w->SetExtInterlockLamp(Inactive);
            w->SetYScaleButtons(doc_.logScale[0]);
            w->SetRecipeModeButtons();
            w->SetTitle(QStringLiteral("Sensor %1  %2").arg(doc_.SensorNo()).arg(doc_.PathName));
        }
    }
    PruneMenus(app(), window());

    m_searchLotId.clear();
    m_searchDate.clear();
    m_searchGlassId.clear();
    m_lotSearchOn = m_dateSearchOn = m_glassFilterOn = 0;
    m_listRangeFirst = m_listRangeLast = 0;
    m_listSecondary = m_listAllSel = m_listSelSel = -1;
    m_showSelList = 1;
    m_selListReady = 0;
    m_checkSnapshot.fill(0);
    m_selListSlot.fill(0);

    const int sweeps = int(doc_.sweepList.size());
    if (kind == KindAnalog && doc_.fromFile && sweeps > 0) {
        m_spinSweep->setRange(1, sweeps);
        m_spinSweep->setPosition(1);
    } else {
        m_spinSweep->hide();
        m_editSweep->hide();
    }
    // Timer 46 (the chamber line) is armed by the run control with the
    // window's timers, once, when a PLC or CC-Link link is on.
    OnSize(width(), height());
}

void CPendrixZTXView::PruneMenus(AppState& a, QWidget* menuOwner)
{
    if (auto* main = qobject_cast<QMainWindow*>(menuOwner))
        PruneOptionMenus(a, main->menuBar());
}

void CPendrixZTXView::ensureSurface()
{
    const QSize want = size();
    if (surface_.size() == want)
        return;
    barLabelsShown_.clear();
    timeLabelsShown_.clear();
    shownRecordTime_.reset();
    QImage next(want.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    next.fill(m_faceColor);
    if (!surface_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, surface_);
    }
    surface_ = std::move(next);
}

void CPendrixZTXView::clearSurface()
{
    ensureSurface();
    surface_.fill(m_faceColor);
    barLabelsShown_.clear();
    timeLabelsShown_.clear();
    shownRecordTime_.reset();
}

void CPendrixZTXView::OnSize(int cx, int cy)
{
    m_trend.valid = false;
    m_calib.valid = false;
    ensureSurface();
    int w = 0, h = 0;
    if (!pictureSize(cx, cy, GraphOnly(), w, h))
        return;
    m_memBitmap = QImage(w, h, QImage::Format_RGB32);
    m_memBitmap.fill(m_faceColor);
}

void CPendrixZTXView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
    if (initialised_)
        OnDraw();
}

void CPendrixZTXView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (initialised_) {
        // An invalidated window is drawn in full by the paint that follows.
        if (!stale_)
            DrawHeldRecord();
        return;
    }
    QPointer<CPendrixZTXView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->initialised_) {
            self->OnInitialUpdate();
            self->OnDraw();
        }
    });
}

int CPendrixZTXView::coverageComputations() const
{
    return coverage_->computations();
}

void CPendrixZTXView::paintEvent(QPaintEvent* event)
{
    coverage_->painted(event->region());
    if (stale_ && initialised_) {
        // What the window shows changed since it was drawn: its kind's
        // layout and picture, the records it held back among them.
        const QScopedValueRollback<bool> painting(painting_, true);
        OnDraw();
        if (!event->region().contains(rect()))
            update();
    } else {
        // Uncovered or shown again: first the record it held back.
        DrawHeldRecord();
    }
    QPainter p(this);
    p.drawImage(event->rect(), surface_, event->rect());
}

void CPendrixZTXView::Invalidate()
{
    // Before its first show a window has nothing to keep: the show draws it in full.
    if (closing_ || !initialised_)
        return;
    if (!window()->isVisible()) {
        OnDraw();
        return;
    }
    stale_ = true;
    update();
}

bool CPendrixZTXView::GraphOnly() const
{
    return doc_.onlyGraphLayout;
}

int CPendrixZTXView::SpanIndex() const
{
    return validSpanIndex(doc_.hScale);
}

bool CPendrixZTXView::Following() const
{
    return (!doc_.fromFile && m_scrollMain->value() == kFollow) || doc_.RecordCount() == 0;
}

// ---------------------------------------------------------------- full redraw

void CPendrixZTXView::OnDraw()
{
    if (closing_)
        return;
    // A full redraw starts from a clear window: no picture to build on, and
    // no record held back for the picture of a kind the window may no
    // longer have.
    stale_ = false;
    recordHeld_ = false;
    m_trend.valid = false;
    ensureSurface();
    m_clientRect = QRect(0, 0, width(), height());
    if (!doc_.DisplayReady)
        return;
    // The invalidated window is erased to its face before the layout; a
    // window too low for its graph keeps what it showed.
    GraphGeometry probe;
    applyVerticalGeometry(probe, doc_.measureMode, m_clientRect.height());
    const bool tooLow = !GraphOnly() && doc_.measureMode != KindDegas && probe.m_graphHeight < 0;
    if (!tooLow)
        clearSurface();
    const bool lists = doc_.measureMode == KindScan && doc_.TrendInScan.show && doc_.dispScanNum &&
                       m_clientRect.width() > 400 && !GraphOnly();
    if (doc_.recipeNo >= 0) {
        ++layoutCount_;
        switch (doc_.measureMode) {
        case KindScan:
            LayoutScanView();
            break;
        case KindTrend:
        case KindHeLeak:
            LayoutTrendView();
            break;
        case KindAnalog:
            LayoutAnalogView();
            break;
        case KindCalibration:
            LayoutCalibView();
            break;
        case KindDegas:
            LayoutDegasView();
            break;
        default:
            break;
        }
    }
    if (app().FileOpenedRedraw == 1) {
        app().FileOpenedRedraw = 2;
        UpdateAllViews();
    }
    RefreshChannelLists(lists);
    doc_.ListRefresh = 0;
    const int sweeps = int(doc_.sweepList.size());
    if (doc_.measureMode == KindAnalog && sweeps > 0 && !doc_.Measuring) {
        m_editSweep->setGeometry(m_graphRight - 80, m_graphTop - 24, 60, 20);
        m_spinSweep->setGeometry(m_graphRight - 20, m_graphTop - 24, 20, 20);
        m_editSweep->show();
        m_spinSweep->show();
    } else {
        m_editSweep->hide();
        m_spinSweep->hide();
    }
    if (!painting_)
        update();
}

void CPendrixZTXView::UpdateAllViews()
{
    OnDraw();
}

// ---------------------------------------------------------------- layout helpers

void CPendrixZTXView::PrepareSurfacePainter(GdiPainter& gdi, const QFont& font, TextBackground mode) const
{
    gdi.setFont(font);
    gdi.setBackgroundColor(m_faceColor);
    gdi.setTextColor(m_textColor);
    gdi.setBackgroundMode(mode);
}

void CPendrixZTXView::placeYRangeButtons(bool show)
{
    const auto places = yRangeButtonPlaces(*this);
    for (const ButtonPlace& place : places) {
        QWidget* b = control(place.id);
        b->setGeometry(place.x, place.y, kYRangeButtonWidth, kYRangeButtonHeight);
        b->setVisible(show);
    }
}

void CPendrixZTXView::hideYRangeButtons()
{
    for (QPushButton* b : yRangeButtons())
        b->hide();
}

void CPendrixZTXView::writeRecipeLine(GdiPainter& gdi)
{
    const QString text = QStringLiteral("Rcp No %1 : %2").arg(doc_.recipeNo).arg(fromCp932(doc_.Recipe.nameText()));
    if (gdi.textWidth(text) < m_graphWidth)
        gdi.textOut(m_graphLeft, 3, text);
}

void CPendrixZTXView::placeComment(int width, bool show)
{
    if (doc_.comment.isEmpty() || !show) {
        m_staticComment->hide();
        return;
    }
    m_comment = fromCp932(doc_.comment);
    m_staticComment->setText(m_comment);
    m_staticComment->setFont(m_fontSmall);
    const int h = int(1.5 * QFontMetrics(m_fontSmall).height());
    m_staticComment->setGeometry(m_graphLeft, 20, width, h);
    m_staticComment->show();
}

void CPendrixZTXView::placeSpanBox(bool show, bool select)
{
    m_comboSpan->setGeometry(m_graphRight - 70, m_graphTop - 24, 70, 20);
    m_comboSpan->setVisible(show);
    if (select)
        m_comboSpan->setCurrentIndex(SpanIndex());
}

// ---------------------------------------------------------------- layouts

void CPendrixZTXView::LayoutScanView()
{
    const int W = m_clientRect.width();
    const int H = m_clientRect.height();
    m_scrollMain->show();
    applyVerticalGeometry(*this, KindScan, H);
    const bool twoGraph = doc_.TrendInScan.show != 0;
    const HorizontalLayout h = scanHorizontal(W, doc_.dispScanNum != 0, twoGraph, doc_.ScanSubAxisCount,
                                              doc_.ScanSecondarySignal() != 0);
    if (GraphOnly()) {
        applyGraphOnlyGeometry(*this, W, H);
    } else {
        if (m_graphHeight < 0)
            return;
        m_graphLeft = h.left;
        m_graphRight = h.right;
    }
    m_graphWidth = m_graphRight - m_graphLeft;
    {
        GdiPainter gdi(&surface_);
        PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
        if (h.panel && !GraphOnly()) {
            gdi.textOut(5, 5, QStringLiteral("Measurement "));
            gdi.textOut(5, 55, QStringLiteral("Elapse time "));
        }
        writeRecipeLine(gdi);
        const QString comment = fromCp932(doc_.comment);
        const int width = gdi.textWidth(comment) + 3 * int(comment.size()) + 10;
        placeComment(width, twoGraph ? width < m_graphWidth - 75 : width < m_graphWidth);
    }
    placeYRangeButtons(true);
    m_btnStart->hide();
    if (twoGraph) {
        placeSpanBox(true, false);
        m_btnSearch->setVisible(doc_.fromFile && doc_.SpanListsBuilt);
        DrawScanTimeAxis();
        DrawScan2Axes();
    } else {
        m_comboSpan->hide();
        m_btnSearch->hide();
        DrawMassAxis();
        DrawScanAxes();
    }
    RefreshScanGraph();
    m_btnSearch->setGeometry(m_graphRight - 150, m_graphTop - 24, 70, 20);
}

void CPendrixZTXView::LayoutTrendView()
{
    const int W = m_clientRect.width();
    const int H = m_clientRect.height();
    applyVerticalGeometry(*this, doc_.measureMode, H);
    if (GraphOnly()) {
        applyGraphOnlyGeometry(*this, W, H);
        hideYRangeButtons();
        m_scrollLower->hide();
        m_comboSpan->hide();
        m_btnStart->hide();
    } else {
        if (m_graphHeight < 0)
            return;
        const bool twoGraph = doc_.TrendTwoGraph() != 0;
        const HorizontalLayout h = trendHorizontal(W, doc_.dispTrendNum != 0, twoGraph, doc_.subGraphCount);
        m_graphLeft = h.left;
        m_graphRight = h.right;
        m_graphWidth = m_graphRight - m_graphLeft;
        {
            GdiPainter gdi(&surface_);
            PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
            if (h.panel) {
                gdi.textOut(5, 5, QStringLiteral("Measurement time "));
                gdi.textOut(5, 40, QStringLiteral("Elapse time "));
                const AppState& a = app();
                if ((a.PlcFlag || a.CCLinkFlg) && (doc_.lotDisplay != 0 || (doc_.fromFile && doc_.lotLinked))) {
                    PlcLink::DisplayInfo info;
                    if (PlcLink* plc = doc_.neighbours().plc)
                        info = plc->SensorDisplayInfo(doc_.SensorNo());
                    gdi.textOut(5, 75, QStringLiteral("Chamber Name"));
                    int row = 110;
                    if (info.lotIdFlag && (info.lotGlassIdEnable != 1 || info.lotIdAddress != 0)) {
                        gdi.textOut(5, row, QStringLiteral("Lot ID"));
                        row += 35;
                    }
                    if (info.subNoFlag && info.lotGlassIdEnable != 1) {
                        gdi.textOut(5, row, QStringLiteral("Substrate No"));
                        row += 35;
                    } else if (info.subNoFlag && info.lotGlassIdEnable == 1 && info.glassIdAddress != 0) {
                        gdi.textOut(5, row, QStringLiteral("Glass ID"));
                        row += 35;
                    }
                    if (info.chamberPressAddress != 0)
                        gdi.textOut(5, row, QStringLiteral("Chamber Press"));
                }
            }
            writeRecipeLine(gdi);
            const QString comment = fromCp932(doc_.comment);
            const int width = gdi.textWidth(comment) + 3 * int(comment.size()) + 10;
            placeComment(width, width < m_graphWidth - 75);
        }
        placeYRangeButtons(true);
        m_scrollLower->hide();
        placeSpanBox(true, true);
        m_btnStart->hide();
    }
    DrawTrendAxes();
    if (doc_.TrendTwoGraph()) {
        LayoutTrend2Parts();
        DrawTrendGraph2();
    } else {
        PlaceTrendScrollBar();
        DrawTrendGraph();
    }
    m_btnSearch->setGeometry(m_graphRight - 150, m_graphTop - 24, 70, 20);
}

void CPendrixZTXView::LayoutAnalogView()
{
    if (closing_)
        return;
    m_clientRect = QRect(0, 0, width(), height());
    const int W = m_clientRect.width();
    const int H = m_clientRect.height();
    m_scrollMain->hide();
    m_scrollLower->hide();
    m_comboSpan->hide();
    applyVerticalGeometry(*this, KindAnalog, H);
    if (GraphOnly()) {
        applyGraphOnlyGeometry(*this, W, H);
        hideYRangeButtons();
        m_btnStart->hide();
    } else {
        if (m_graphHeight < 0)
            return;
        const HorizontalLayout h = analogHorizontal(W, doc_.dispAnalogNum != 0);
        m_graphLeft = h.left;
        m_graphRight = h.right;
        m_graphWidth = m_graphRight - m_graphLeft;
        {
            GdiPainter gdi(&surface_);
            PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
            if (h.panel) {
                gdi.textOut(5, 5, QStringLiteral("Measurement "));
                gdi.textOut(5, 40, QStringLiteral("Elapse time "));
            }
            writeRecipeLine(gdi);
            const QString comment = fromCp932(doc_.comment);
            const int width = gdi.textWidth(QStringLiteral(" ") + comment + QStringLiteral(" "));
            placeComment(width, width < m_graphWidth);
        }
        placeYRangeButtons(true);
        m_btnStart->hide();
    }
    DrawAnalogXAxis();
    DrawAnalogAxes();
    DrawAnalogGraph();
    update();
}

void CPendrixZTXView::LayoutCalibView()
{
    const int W = m_clientRect.width();
    const int H = m_clientRect.height();
    applyVerticalGeometry(*this, KindCalibration, H);
    m_graphLeft = 207;
    m_graphRight = W - doc_.subGraphCount * 35 - 10;
    m_graphWidth = W - doc_.subGraphCount * 35 - 217;
    if (GraphOnly())
        applyGraphOnlyGeometry(*this, W, H);
    else if (m_graphHeight < 0)
        return;
    placeYRangeButtons(true);
    m_btnStart->hide();
    m_scrollMain->setGeometry(m_graphLeft - 2, m_graphTop + m_graphHeight + 3, m_graphWidth + 4, 20);
    m_scrollMain->show();
    m_scrollLower->hide();
    placeSpanBox(true, true);
    m_staticComment->hide();
    {
        GdiPainter gdi(&surface_);
        PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
        gdi.textOut(5, 5, QStringLiteral("Start Time    "));
        gdi.textOut(5, 40, QStringLiteral("Elapse time "));
    }
    DrawCalibAxes();
    DrawCalibGraph();
}

void CPendrixZTXView::LayoutDegasView()
{
    m_staticComment->hide();
    m_scrollMain->hide();
    m_scrollLower->hide();
    m_comboSpan->hide();
    hideYRangeButtons();
    m_btnStart->setGeometry(60, 20, 80, 40);
    m_btnStart->show();
    {
        GdiPainter gdi(&surface_);
        PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
        gdi.textOut(10, 110, QStringLiteral("FIL"));
        gdi.textOut(100, 110, QStringLiteral("FIL%1 ").arg(doc_.filament + 1));
        gdi.textOut(10, 140, QStringLiteral("MODE"));
        static const char* const modes[] = {"SLOW ", "FAST ", "FF ", "FM "};
        const int mode = doc_.Recipe.run.degasMode;
        gdi.textOut(100, 140, QString::fromLatin1(mode >= 0 && mode <= 3 ? modes[mode] : modes[0]));
        gdi.textOut(10, 170, QStringLiteral("Processing"));
        const qint64 seconds = doc_.DegasProcessingTime;
        const qint64 hours = seconds / 3600;
        const qint64 minutes = seconds / 60 - 60 * hours;
        gdi.textOut(100, 170, QString::asprintf("%02d:%02d:00", int(hours), int(minutes)));
        gdi.textOut(200, 20, QStringLiteral("End schedule time"));
        gdi.textOut(10, 200, QStringLiteral("Elapse"));
        gdi.textOut(200, 180, QStringLiteral("Emission current"));
    }
    DrawDegasPanel();
}

// ---------------------------------------------------------------- refresh operations

void CPendrixZTXView::RefreshScanGraph()
{
    // The scan picture is a Scan window's alone: the run control's start and
    // stop and the scan frames must not write scan texts into another kind.
    if (closing_ || m_memBitmap.isNull() || doc_.measureMode != KindScan)
        return;
    ++refreshCount_;
    const bool two = doc_.RecordCount() >= 2;
    m_scrollMain->setEnabled(two);
    m_scrollLower->setEnabled(two);
    const bool following = Following();
    if (!doc_.TrendInScan.show) {
        if (following)
            DrawScanLatest();
        else
            DrawScanAt();
    } else {
        if (following)
            DrawScan2Latest();
        else
            DrawScan2At();
    }
}

void CPendrixZTXView::RedrawYAxisAndGraph()
{
    if (closing_)
        return;
    DrawYAxis();
    // The axis clears a band that the trend legend reaches into; the legend
    // is written again only by a whole trend picture.
    m_trend.valid = false;
    switch (doc_.measureMode) {
    case KindScan:
        RefreshScanGraph();
        break;
    case KindTrend:
    case KindHeLeak: {
        {
            // Ended before the picture: a second painter on the surface
            // draws nothing, neither the picture nor the legend.
            GdiPainter gdi(&surface_);
            gdi.fillRect(QRect(m_graphRight + 2, m_graphTop - 3, 6, m_graphBottom - m_graphTop + 7), m_faceColor);
        }
        if (doc_.TrendTwoGraph())
            DrawTrendGraph2();
        else
            DrawTrendGraph();
        break;
    }
    case KindAnalog:
        DrawAnalogGraph();
        break;
    case KindCalibration:
        DrawCalibGraph();
        break;
    default:
        break;
    }
    update();
}

void CPendrixZTXView::RedrawIfFollowing()
{
    if (closing_ || !doc_.RemoteMode)
        return;
    const bool following = (!doc_.fromFile && m_scrollMain->value() == kFollow) || doc_.RecordCount() == 0;
    if (!following)
        return;
    if (doc_.measureMode == KindScan)
        RefreshScanGraph();
    else if (doc_.measureMode == KindTrend)
        doc_.TrendTwoGraph() ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::ShowAnalogScanSelector()
{
    ShowAnalogScanSelector(int(doc_.sweepList.size()));
}

void CPendrixZTXView::ShowAnalogScanSelector(int n)
{
    if (n > 0) {
        m_spinSweep->setRange(1, n);
        m_spinSweep->setPosition(n);
        m_editSweep->show();
        m_spinSweep->show();
    } else {
        m_editSweep->hide();
        m_spinSweep->hide();
    }
    Invalidate();
}

int CPendrixZTXView::IsHostInfoShown()
{
    const AppState& a = app();
    return (a.PlcFlag || a.CCLinkFlg) && (doc_.measureMode == KindScan || doc_.measureMode == KindTrend) &&
                   doc_.lotLinked == 1
               ? 1
               : 0;
}

void CPendrixZTXView::UpdateSysColors()
{
    m_faceColor = syscolor::buttonFace();
    m_textColor = syscolor::windowText();
    UpdateAllViews();
}

quint32 CPendrixZTXView::HalveColor(quint32 c)
{
    return HalveColorOf(c);
}

void CPendrixZTXView::DrawChamberInfo()
{
    if (closing_)
        return;
    const AppState& a = app();
    if (!(a.PlcFlag || a.CCLinkFlg) || a.GraphOnly)
        return;
    ensureSurface();
    if (doc_.measureMode == KindDegas)
        m_graphLeft = width() - 200;
    PlcLink::DisplayInfo info;
    if (PlcLink* plc = doc_.neighbours().plc)
        info = plc->SensorDisplayInfo(doc_.SensorNo());
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
    gdi.fillRect(QRect(m_graphLeft, 20, 200, 15), m_faceColor);
    gdi.textOut(m_graphLeft, 17, QStringLiteral("Chamber Name : %1").arg(fromCp932(doc_.chamberName)));
    gdi.fillRect(QRect(m_graphLeft, 35, 220, 15), m_faceColor);
    if (doc_.RemoteMode) {
        QString text;
        const bool press = info.chamberPressAddress != 0;
        const bool valve = info.valveAddress != 0;
        if (press && valve)
            text = QStringLiteral("Current ChamberPress:%1Pa Valve:%2")
                       .arg(QString::fromLatin1(formatE("%10.2e", info.chamberPressurePa)))
                       .arg(info.valveState);
        else if (press)
            text = QStringLiteral("Current ChamberPress:%1Pa").arg(QString::fromLatin1(formatE("%10.2e", info.chamberPressurePa)));
        else if (valve)
            text = QStringLiteral("Current ChamberValve:%1").arg(info.valveState);
        if (!text.isEmpty()) {
            if (info.chamberReady)
                gdi.setBackgroundColor(QColor(0, 180, 0));
            gdi.textOut(m_graphLeft, 35, text);
        }
    }
    update();
}

int CPendrixZTXView::ScrollMainPos() const
{
    return m_scrollMain->value();
}

void CPendrixZTXView::SetScrollMainPos(int pos, bool)
{
    m_scrollMain->setValue(pos);
}

int CPendrixZTXView::ScrollLowerPos() const
{
    return m_scrollLower->value();
}

void CPendrixZTXView::SetScrollLowerPos(int pos, bool)
{
    m_scrollLower->setValue(pos);
}

// ---------------------------------------------------------------- pictures

QPoint CPendrixZTXView::PictureOrigin() const
{
    return QPoint(m_graphLeft - 2, GraphOnly() ? 2 : 50);
}

void CPendrixZTXView::PaintEmptyPicture()
{
    m_trend.valid = false;
    if (m_memBitmap.isNull())
        return;
    GdiPainter gdi(&m_memBitmap);
    const QRect r(0, 0, m_graphWidth + 4, m_graphHeight + 4);
    gdi.fillRect(r, toQColor(app().colorTable.Back));
    gdi.sunkenEdge(r);
}

void CPendrixZTXView::CopyPicture()
{
    if (m_memBitmap.isNull() || closing_)
        return;
    ensureSurface();
    QPainter p(&surface_);
    const QPoint at = PictureOrigin();
    p.drawImage(at, m_memBitmap, QRect(0, 0, m_graphWidth + 4, m_graphHeight + 4));
    p.end();
    update(QRect(at, QSize(m_graphWidth + 4, m_graphHeight + 4)));
}

ScanPictureInput CPendrixZTXView::scanPictureInput(bool newest)
{
    ScanPictureInput in;
    in.doc = &doc_;
    in.app = &app();
    in.pens = &pens_;
    in.frame = GraphFrame{m_graphTop,    m_graphBottom,         m_graphLeft,           m_graphRight,
                          m_graphWidth,  m_graphHeight,         m_graphPaintBottom,    m_clientRect.width(),
                          m_clientRect.height(), GraphOnly()};
    for (int g = 0; g < kYGraphs; ++g) {
        in.scales.origin[size_t(g)] = AxisOrigin(g);
        in.scales.scale[size_t(g)] = AxisScale(g);
    }
    in.scales.yGrid = std::span<const int>(m_yScales.m_yGridY.data(), size_t(m_yScales.m_yGridCount));
    in.scales.xGrid = std::span<const int>(m_massScale.m_xGridX.data(), size_t(m_massScale.m_xGridCount));
    in.images = {&surface_, &m_memBitmap};
    in.style = PanelStyle{m_fontNormal, m_fontSmall, m_faceColor, m_textColor};
    in.host = hostRowsOf(app(), doc_.neighbours().plc, doc_.SensorNo());
    in.xUnitWidth = m_massScale.m_xUnitWidth;
    in.newest = newest;
    return in;
}

void CPendrixZTXView::drawScanPicture(bool newest)
{
    if (closing_ || m_memBitmap.isNull())
        return;
    ensureSurface();
    const ScanPictureResult r = ztx::drawScanPicture(scanPictureInput(newest));
    if (r.listTop)
        m_listTop = *r.listTop;
    update();
}

void CPendrixZTXView::DrawScanLatest()
{
    drawScanPicture(true);
}

void CPendrixZTXView::DrawScanAt()
{
    drawScanPicture(false);
}

void CPendrixZTXView::DrawLevelBar(int channel, int offset, float value)
{
    if (closing_)
        return;
    ensureSurface();
    GdiPainter dc(&surface_);
    drawLevelBar(dc, scanPictureInput(true), channel, offset, value);
    update();
}

TrendPictureInput CPendrixZTXView::trendPictureInput()
{
    const ScanPictureInput common = scanPictureInput(true);
    TrendPictureInput in;
    in.doc = &doc_;
    in.app = &app();
    in.pens = &pens_;
    in.frame = common.frame;
    in.scales = common.scales;
    in.images = common.images;
    in.style = common.style;
    in.host = common.host;
    in.spanIndex = SpanIndex();
    // Following or scrolled is the thumb's alone.
    in.follow = m_scrollMain->value() == kFollowNewestThumb;
    in.secondaryAxes = doc_.subGraphCount;
    in.mayRefresh = true;
    return in;
}

void CPendrixZTXView::DrawTrendGraph()
{
    drawTrendForm(false);
}

void CPendrixZTXView::DrawTrendGraph2()
{
    drawTrendForm(true);
}

void CPendrixZTXView::DrawTrendRecord(bool twoGraph)
{
    if (recordCanWait()) {
        recordHeld_ = true;
        return;
    }
    twoGraph ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::DrawHeldRecord()
{
    if (recordHeld_)
        drawTrendOfForm();
}

bool CPendrixZTXView::recordCanWait()
{
    // A view whose window was never shown draws at once: its pictures are
    // read straight from its images. A stepping search advances with each
    // picture, so it is never held back.
    if (!initialised_ || closing_ || !window()->isVisible() || m_lotSearchOn != 0 || m_dateSearchOn != 0)
        return false;
    // The full redraw of the next paint draws it.
    if (stale_)
        return true;
    const QRegion seen = coverage_->visibleRegion();
    if (seen.isEmpty())
        return true;
    // Above the picture a record changes nothing but the value panel's
    // time of the record it shows, written in whole seconds: a window the
    // one below it covers but for that strip waits for the next second.
    if (GraphOnly() || seen.boundingRect().bottom() >= PictureOrigin().y())
        return false;
    const int n = std::min<int>(int(doc_.RecordCount()), int(doc_.records.size()));
    if (n == 0 || !shownRecordTime_)
        return false;
    const int cursor = doc_.TrendCursor >= 0 && doc_.TrendCursor < n ? doc_.TrendCursor : n - 1;
    return qint64(doc_.records[size_t(cursor)].time) == *shownRecordTime_;
}

void CPendrixZTXView::updateChanged(const GdiDamageRecord& damage)
{
    // A few plain rectangles: each blit to the screen is one straight copy.
    for (const QRect& r : damage.merged(4, rect()))
        update(r);
}

void CPendrixZTXView::drawTrendForm(bool twoGraph)
{
    // Whatever asks for the picture draws the records held back too.
    recordHeld_ = false;
    if (closing_ || m_memBitmap.isNull())
        return;
    ++refreshCount_;
    ensureSurface();
    // What the record paints on the surface is all that goes to the screen.
    const GdiDamageRecord damage(&surface_);
    const QScopedValueRollback<bool> drawing(drawingRecord_, true);
    TrendSearchState& search = m_trend.search;
    search = TrendSearchState{m_lotSearchOn,   m_lotSearchState,  m_lotBandFirst,  m_lotBandLast,     m_dateSearchOn,
                              m_dateSearchState, m_dateBandFirst, m_dateBandLast, m_searchFirstIndex};
    TrendPictureInput in = trendPictureInput();
    if (twoGraph)
        addBarPart(in);
    drawTrendPicture(in, m_trend);
    m_lotSearchState = search.lotSearchState;
    m_dateSearchState = search.dateSearchState;
    m_searchFirstIndex = search.searchFirstIndex;
    const TrendWindow& w = m_trend.window;
    publishTimeScale(w);
    if (!m_trend.drawn)
        return;
    m_cursorIndex = w.cursorIndex;
    const int count = int(doc_.RecordCount());
    shownRecordTime_.reset();
    if (count > 0)
        shownRecordTime_ = qint64(doc_.records[size_t(std::clamp(w.cursorIndex, 0, count - 1))].time);
    m_scrolledPicture = w.scrolledPicture ? 1 : 0;
    {
        // The thumb follows whenever all data fit; moving it is no scroll.
        const QSignalBlocker quiet(m_scrollMain);
        if (m_trend.scroll != TrendScrollAction::Enable)
            m_scrollMain->setValue(kFollowNewestThumb);
        m_scrollMain->setEnabled(m_trend.scroll == TrendScrollAction::Enable);
    }
    // The labels under the bars change only with the layout; the surface
    // keeps them until it is cleared.
    if (twoGraph) {
        std::vector<float> labels = in.barLayout;
        labels.insert(labels.end(), {float(m_graphLeft), float(m_graphBottom), float(m_clientRect.height())});
        if (labels != barLabelsShown_) {
            DrawBarLabels();
            timeLabelsShown_.clear();
            barLabelsShown_ = std::move(labels);
        }
    }
    if (doc_.RecordCount() > 0)
        twoGraph ? DrawTrend2TimeLabels() : DrawTimeLabels();
    updateChanged(damage);
}

void CPendrixZTXView::publishTimeScale(const TrendWindow& w)
{
    m_timeScale.spanIndex = SpanIndex();
    m_timeScale.spanSeconds = kTrendSpanSeconds[size_t(SpanIndex())];
    m_timeScale.divisions = kTrendSpanDivisions[size_t(SpanIndex())];
    m_timeScale.pixelsPerSecond = float(w.scale.pixelsPerSecond());
    m_timeScale.originSeconds = w.scale.anchor - w.scale.offset;
    m_timeScale.m_windowFirst = w.first;
    m_timeScale.m_windowLast = w.last;
}

void CPendrixZTXView::PlaceTrendScrollBar()
{
    m_scrollMain->setGeometry(m_graphLeft - 2, m_graphTop + m_graphHeight + 3, m_graphWidth + 4, 20);
    m_scrollMain->show();
}

void CPendrixZTXView::RedrawTrendWithCaption()
{
    if (closing_)
        return;
    ensureSurface();
    drawTrendCaption(surface_, PanelStyle{m_fontNormal, m_fontSmall, m_faceColor, m_textColor},
                     doc_.dispTrendNum != 0, m_clientRect.width(), doc_.subGraphCount, doc_.TrendTwoGraph() != 0);
    doc_.TrendTwoGraph() ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::paintSearchBand(int first, int last, float pixelsPerSecond)
{
    // He leak test windows show no bands.
    if (m_memBitmap.isNull() || (doc_.measureMode != KindTrend && doc_.measureMode != KindScan))
        return;
    const int xOffset = doc_.measureMode == KindScan ? m_trendPartRect.left() : 0;
    const std::span<const CZTXData> recs(doc_.records.data(),
                                         size_t(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size())));
    // The picture no longer is the one the trend drawer left: no refresh
    // may build on it.
    m_trend.valid = false;
    GdiPainter mem(&m_memBitmap);
    paintTrendSearchBand(mem, recs, first, last, m_timeScale.m_windowFirst, m_timeScale.m_windowLast,
                         pixelsPerSecond, m_graphWidth, m_graphHeight, xOffset,
                         toQColor(app().colorTable.LotBackColor));
}

void CPendrixZTXView::DrawLotSearchBand(float pixelsPerSecond)
{
    paintSearchBand(m_lotBandFirst, m_lotBandLast, pixelsPerSecond);
}

void CPendrixZTXView::DrawDateSearchBand(float pixelsPerSecond)
{
    paintSearchBand(m_dateBandFirst, m_dateBandLast, pixelsPerSecond);
}

void CPendrixZTXView::SetTrendCursorFromClick()
{
    const int width = doc_.TrendTwoGraph() ? m_trendPartWidth : m_graphWidth;
    const auto out = trendCursorFromClick(doc_, m_trend, SpanIndex(), m_graphLeft, width,
                                          m_scrollMain->value() == kFollowNewestThumb, m_dragStart.x());
    if (!out)
        return;
    if (doc_.IntegrateMode) {
        m_dragStart.setX(out->snappedX);
        m_dragEnd = QPoint(out->snappedX, m_dragStart.y());
    }
    doc_.TrendCursor = out->documentCursor;
    if (doc_.BackgroundMode)
        m_backgroundIndex = out->choice;
    if (doc_.IntegrateMode) {
        m_integralStart = out->choice;
        return;
    }
    doc_.TrendTwoGraph() ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::DrawAnalogGraph()
{
    if (closing_ || m_memBitmap.isNull())
        return;
    ensureSurface();
    AnalogPictureInput in;
    in.doc = &doc_;
    in.app = &app();
    in.pens = &pens_;
    in.geometry = static_cast<const GraphGeometry&>(*this);
    in.yScales = &m_yScales;
    in.massScale = &m_massScale;
    in.surface = &surface_;
    in.picture = &m_memBitmap;
    in.style = {m_fontNormal, m_fontSmall, m_faceColor, m_textColor};
    in.clientWidth = m_clientRect.width();
    in.graphOnly = GraphOnly();
    in.now = CTime::GetCurrentTime();
    in.maximumMass = AnalogMaximum();
    drawAnalogPicture(in);
    CopyPicture();
    update();
}

void CPendrixZTXView::SetAnalogCursorByClick(int x, int y)
{
    if (closing_ || y < m_graphTop || y > m_graphBottom)
        return;
    const AnalogPointRange range =
        analogPointRange(doc_.dispFirstMassAnalog, doc_.dispLastMassAnalog, AnalogMaximum());
    const int k = analogPointAtClick(x, m_graphLeft, m_graphRight, m_massScale.m_xUnitWidth, range.first);
    if (k < 0)
        return;
    doc_.cursorAnalog = k;
    DrawAnalogGraph();
}

void CPendrixZTXView::DrawDegasPanel()
{
    if (closing_)
        return;
    ensureSurface();
    DegasPanelInput in;
    in.now = CTime::GetCurrentTime();
    in.runStart = doc_.runStartTime;
    in.duration = doc_.DegasProcessingTime;
    in.emissionCurrent = doc_.EmissionCurrent;
    in.power = doc_.DegasPower;
    drawDegasPanel(surface_, degasPanelTexts(in), {m_fontNormal, m_fontLarge, m_faceColor, m_textColor});
    update();
}

void CPendrixZTXView::SetDegasButtonText(const QString& text)
{
    m_btnStart->setText(text);
}

void CPendrixZTXView::EnableDegasButton(bool enable)
{
    m_btnStart->setEnabled(enable);
}

void CPendrixZTXView::OnDegasStartStop()
{
    DegasStartStop();
}

void CPendrixZTXView::DegasStartStop()
{
    if (closing_ || !runControl_)
        return;
    runControl_->DegasStartStop();
}

} // namespace ztx
