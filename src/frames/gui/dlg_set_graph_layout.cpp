#include "frames/gui/dlg_set_graph_layout.h"

#include "platform/codepage.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"
#include "settings/gas_tables.h"
#include "settings/graph_layout_edit.h"
#include "settings/gui/graph_pen_set.h"
#include "view/graph_geometry.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

QLabel* staticText(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    return placeControl(new QLabel(text, parent), parent, QString(), x, y, w, h);
}

QLineEdit* editBox(QWidget* parent, int id, int x, int y, int w, int h)
{
    return placeControl(new QLineEdit(parent), parent, idName(id), x, y, w, h);
}

QPushButton* button(QWidget* parent, int id, const QString& text, int x, int y, int w, int h)
{
    auto* b = placeControl(new QPushButton(text, parent), parent, idName(id), x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

int number(const QLineEdit* edit)
{
    return edit->text().trimmed().toInt();
}

constexpr int kRowRole = Qt::UserRole;
constexpr int kColorRole = Qt::UserRole + 1;
constexpr int kBoldRole = Qt::UserRole + 2;

// Column 0 black on white (grey when selected); column 1 the row's colour
// with its "B" in the inverse colour when the line is bold.
class ChannelLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == 0) {
            QStyleOptionViewItem o = option;
            const bool selected = o.state & QStyle::State_Selected;
            painter->fillRect(o.rect, selected ? QColor(0xaa, 0xaa, 0xaa) : QColor(Qt::white));
            o.state &= ~QStyle::State_Selected;
            o.palette.setColor(QPalette::Text, Qt::black);
            o.palette.setColor(QPalette::Base, Qt::white);
            o.backgroundBrush = Qt::NoBrush;
            QStyledItemDelegate::paint(painter, o, index);
            return;
        }
        const COLORREF c = COLORREF(index.data(kColorRole).toUInt());
        painter->fillRect(option.rect, toQColor(c));
        if (index.data(kBoldRole).toInt()) {
            painter->setPen(toQColor(c ^ 0xFFFFFFu));
            painter->drawText(option.rect, Qt::AlignCenter, QStringLiteral("B"));
        }
    }
};

QTreeWidget* channelList(QWidget* parent, int id)
{
    auto* list = placeControl(new QTreeWidget(parent), parent, idName(id), 262, 158, 150, 112);
    list->setColumnCount(2);
    list->setHeaderLabels({QString(), QStringLiteral("Trend")});
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformRowHeights(true);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, 30);
    list->setColumnWidth(1, 70);
    list->setItemDelegate(new ChannelLineDelegate(list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

} // namespace

// ---------------------------------------------------------------- Layout Set

CDlgSetGraphLayoutSub::CDlgSetGraphLayoutSub(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(393));
    setWindowTitle(QStringLiteral("Layout Set"));
    setFixedSize(dlu(150, 80));
    staticText(this, QStringLiteral("X"), 10, 10, 20, 10);
    x_ = editBox(this, 2560, 30, 8, 30, 12);
    staticText(this, QStringLiteral("Y"), 70, 10, 20, 10);
    y_ = editBox(this, 2561, 90, 8, 30, 12);
    enable_ = placeControl(new QCheckBox(QStringLiteral("Enable Display"), this), this, idName(2559), 10, 30, 100, 12);
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, idName(1), 20, 56, 50, 14);
    ok->setDefault(true);
    auto* cancel = button(this, 2, QStringLiteral("Cancel"), 80, 56, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CDlgSetGraphLayoutSub::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSetGraphLayoutSub::OnInitDialog()
{
    x_->setText(QString::number(m_x));
    y_->setText(QString::number(m_y));
    enable_->setChecked(m_enable != 0);
}

void CDlgSetGraphLayoutSub::accept()
{
    const int x = number(x_);
    const int y = number(y_);
    if (x < 1 || x > m_columns) {
        ztx::MessageBox(QString::asprintf("Enter a number from 1 to %d in X", m_columns), MB_OK | MB_ICONEXCLAMATION);
        x_->setFocus();
        return;
    }
    if (y < 1 || y > m_rows) {
        ztx::MessageBox(QString::asprintf("Enter a number from 1 to %d in Y", m_rows), MB_OK | MB_ICONEXCLAMATION);
        y_->setFocus();
        return;
    }
    m_x = x;
    m_y = y;
    m_enable = enable_->isChecked() ? 1 : 0;
    QDialog::accept();
}

// ---------------------------------------------------------------- Setting Layout

CDlgSetGraphLayout::CDlgSetGraphLayout(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(392));
    setWindowTitle(QStringLiteral("Setting Layout"));
    setFixedSize(dlu(420, 296));

    staticText(this, QStringLiteral("X"), 7, 7, 8, 10);
    xEdit_ = editBox(this, 2556, 16, 5, 24, 12);
    staticText(this, QStringLiteral("Y"), 46, 7, 8, 10);
    yEdit_ = editBox(this, 2557, 55, 5, 24, 12);
    auto* set = button(this, 2437, QStringLiteral("Set"), 86, 4, 36, 14);

    sensors_ = placeControl(new QListWidget(this), this, idName(2558), 7, 22, 196, 130);
    // The lines are columns of fixed width: a fixed-pitch font small
    // enough for the whole line.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(10);
    sensors_->setFont(fixed);

    preview_ = placeControl(new QFrame(this), this, idName(2562), 208, 5, 205, 147);
    preview_->setFrameShape(QFrame::Box);
    for (int n = 1; n <= kSensors; ++n) {
        auto* cell = new QLabel(preview_);
        cell->setObjectName(idName(2562 + n));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        QFont small = cell->font();
        small.setPixelSize(9);
        cell->setFont(small);
        cell->installEventFilter(this);
        cells_[size_t(n)] = cell;
    }

    common_ = placeControl(new QCheckBox(QStringLiteral("Common Setting"), this), this, idName(2608), 7, 158, 80, 12);
    staticText(this, QStringLiteral("Time span"), 7, 176, 40, 10);
    span_ = placeControl(new QComboBox(this), this, idName(1073), 52, 174, 60, 14);
    for (const char* name : kTrendSpanNames)
        span_->addItem(QString::fromLatin1(name));

    tabs_ = placeControl(new QTabBar(this), this, idName(2598), 7, 194, 250, 16);
    tabs_->addTab(QStringLiteral("Partial pressure"));
    tabs_->addTab(QStringLiteral("Sub data"));
    auto* panel = placeControl(new QFrame(this), this, QString(), 7, 210, 250, 78);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->lower();

    const std::array<std::pair<int, const char*>, 4> radios{
        {{2600, "Non"}, {2595, "TP"}, {2596, "Ana1"}, {2597, "Ana2"}}};
    auto* subGroup = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        subRadio_[size_t(k)] = placeControl(new QRadioButton(QString::fromLatin1(radios[size_t(k)].second), this),
                                            this, idName(radios[size_t(k)].first), 14 + 44 * k, 214, 40, 12);
        subGroup->addButton(subRadio_[size_t(k)], k);
    }
    connect(subGroup, &QButtonGroup::idClicked, this, [this](int k) { OnSubDataRadio(k); });

    yControls_.push_back(staticText(this, QStringLiteral("Max"), 14, 234, 22, 10));
    topMantissa_ = editBox(this, 1051, 38, 232, 20, 12);
    spins_[0] = placeControl(new SpinButton(topMantissa_, this), this, idName(1053), 58, 232, 10, 12);
    yControls_.push_back(staticText(this, QStringLiteral("E"), 72, 234, 8, 10));
    topExponent_ = editBox(this, 1052, 82, 232, 24, 12);
    spins_[1] = placeControl(new SpinButton(topExponent_, this), this, idName(1054), 106, 232, 10, 12);
    yControls_.push_back(staticText(this, QStringLiteral("Min"), 14, 254, 22, 10));
    bottomMantissa_ = editBox(this, 1055, 38, 252, 20, 12);
    spins_[2] = placeControl(new SpinButton(bottomMantissa_, this), this, idName(1056), 58, 252, 10, 12);
    yControls_.push_back(staticText(this, QStringLiteral("E"), 72, 254, 8, 10));
    bottomExponent_ = editBox(this, 1057, 82, 252, 24, 12);
    spins_[3] = placeControl(new SpinButton(bottomExponent_, this), this, idName(1058), 106, 252, 10, 12);
    spins_[0]->setRange(1, 9);
    spins_[1]->setRange(-15, 5);
    spins_[2]->setRange(1, 9);
    spins_[3]->setRange(-15, 5);
    auto* scaleGroup = new QButtonGroup(this);
    log_ = placeControl(new QRadioButton(QStringLiteral("L&OG"), this), this, idName(1028), 140, 232, 50, 12);
    linear_ = placeControl(new QRadioButton(QStringLiteral("L&INEAR"), this), this, idName(1029), 140, 252, 50, 12);
    scaleGroup->addButton(log_);
    scaleGroup->addButton(linear_);
    for (QWidget* w : std::initializer_list<QWidget*>{topMantissa_, topExponent_, bottomMantissa_, bottomExponent_,
                                                      spins_[0], spins_[1], spins_[2], spins_[3], log_, linear_})
        yControls_.push_back(w);

    allList_ = channelList(this, 2546);
    shownList_ = channelList(this, 2547);

    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, idName(1), 300, 276, 50, 14);
    ok->setDefault(true);
    auto* cancel = button(this, 2, QStringLiteral("Cancel"), 362, 276, 50, 14);

    connect(set, &QPushButton::clicked, this, [this] { OnSet(); });
    connect(common_, &QCheckBox::clicked, this, [this] { OnCommonSetting(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (!filling_)
            OnTabChange(tab);
    });
    connect(sensors_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnListDoubleClick(sensors_->row(item) + 1); });
    for (QTreeWidget* list : {allList_, shownList_}) {
        connect(list->header(), &QHeaderView::sectionClicked, this, [this] { OnListHeaderClick(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            OnChannelDoubleClick(item->data(0, kRowRole).toInt());
        });
    }
    connect(allList_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_ && column == 0)
            OnChannelChecked(item->data(0, kRowRole).toInt(), item->checkState(0) == Qt::Checked);
    });
    connect(ok, &QPushButton::clicked, this, &CDlgSetGraphLayout::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CDlgSetGraphLayout::edit(int id) const
{
    return findChild<QLineEdit*>(idName(id));
}

void CDlgSetGraphLayout::OnInitDialog()
{
    filling_ = true;
    xEdit_->setText(QString::number(m_layout.columns));
    yEdit_->setText(QString::number(m_layout.rows));
    fillSensorList();
    placePreview();
    span_->setCurrentIndex(validSpanIndex(m_layout.spanIndex));
    tabs_->setCurrentIndex(0);
    tab_ = 0;
    subChoice_ = m_layout.subData >= 0 && m_layout.subData <= 3 ? m_layout.subData : 0;
    subRadio_[size_t(subChoice_)]->setChecked(true);
    for (QRadioButton* r : subRadio_)
        r->hide();
    common_->setChecked(m_layout.commonSet != 0);
    showGraph(0);
    fillChannelLists();
    shownList_->hide();
    allList_->show();
    filling_ = false;
    enableControls();
}

void CDlgSetGraphLayout::fillSensorList()
{
    const int current = sensors_->currentRow();
    sensors_->clear();
    for (int n = 1; n <= kSensors; ++n)
        sensors_->addItem(fromCp932(layoutListLine(n, m_chamberNames[size_t(n)], m_layout.sensor[size_t(n)],
                                                   m_connected[size_t(n)] != 0)));
    sensors_->setCurrentRow(current);
}

void CDlgSetGraphLayout::placePreview()
{
    const int X = std::max(1, int(m_layout.columns));
    const int Y = std::max(1, int(m_layout.rows));
    const int w = preview_->width() / X;
    const int h = preview_->height() / Y;
    for (int n = 1; n <= kSensors; ++n) {
        QLabel* cell = cells_[size_t(n)];
        const GraphLayoutCell& c = m_layout.sensor[size_t(n)];
        if (!c.shown || c.column < 1 || c.row < 1) {
            cell->hide();
            continue;
        }
        cell->setGeometry(w * (c.column - 1), h * (c.row - 1), w, h);
        fitCellText(cell, n, fromCp932(m_chamberNames[size_t(n)]));
        QPalette p = cell->palette();
        p.setColor(QPalette::Window, m_connected[size_t(n)] ? QColor(0x00, 0xff, 0x00) : palette().color(QPalette::Button));
        cell->setPalette(p);
        cell->show();
    }
}

void CDlgSetGraphLayout::fitCellText(QLabel* cell, int sensor, const QString& chamber)
{
    // A cell of a grid of many columns is narrow: the font steps down until
    // the sensor's number shows whole, and a chamber name too long for the
    // cell ends in an ellipsis.
    const QString name = QStringLiteral("Sensor%1").arg(sensor);
    const int room = std::max(1, cell->contentsRect().width() - 2);
    QFont font = cell->font();
    for (int px = 9; px >= 6; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(name) <= room)
            break;
    }
    cell->setFont(font);
    cell->setText(name + QLatin1Char('\n') + QFontMetrics(font).elidedText(chamber, Qt::ElideRight, room));
}

void CDlgSetGraphLayout::fitFirstColumn(QTreeWidget* list)
{
    // The first column holds the check box and the row's name: as wide as
    // the widest of them needs, within what the "Trend" column leaves.
    const int room = list->width() - 2 * list->frameWidth() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                     - list->columnWidth(1);
    list->resizeColumnToContents(0);
    list->setColumnWidth(0, std::clamp(list->columnWidth(0), 30, std::max(30, room)));
}

void CDlgSetGraphLayout::fillChannelLists()
{
    allList_->clear();
    const GasNameTable* gases = m_gasNames;
    static const GasNameTable kNoNames{};
    for (int row = 0; row < kLayoutChannelRows; ++row) {
        auto* item = new QTreeWidgetItem(allList_);
        item->setData(0, kRowRole, row);
        item->setText(0, fromCp932(layoutChannelName(row, gases ? *gases : kNoNames)));
        // The first column is narrow: the name shows in full as a tip.
        item->setToolTip(0, item->text(0));
        item->setToolTip(1, item->text(0));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, m_layout.channel[size_t(row)].shown ? Qt::Checked : Qt::Unchecked);
        paintChannelItem(item, row);
    }
    fitFirstColumn(allList_);
    rebuildShownList();
}

void CDlgSetGraphLayout::paintChannelItem(QTreeWidgetItem* item, int row)
{
    const GraphLayoutChannel& c = m_layout.channel[size_t(row)];
    item->setText(1, QStringLiteral("B"));
    item->setData(1, kColorRole, uint(c.color));
    item->setData(1, kBoldRole, c.bold);
}

void CDlgSetGraphLayout::rebuildShownList()
{
    shownList_->clear();
    for (int row = 0; row < kLayoutChannelRows; ++row) {
        if (!m_layout.channel[size_t(row)].shown)
            continue;
        auto* item = new QTreeWidgetItem(shownList_);
        item->setData(0, kRowRole, row);
        item->setText(0, allList_->topLevelItem(row)->text(0));
        item->setToolTip(0, item->text(0));
        item->setToolTip(1, item->text(0));
        paintChannelItem(item, row);
    }
    fitFirstColumn(shownList_);
}

int CDlgSetGraphLayout::shownGraph() const
{
    if (tab_ == 0)
        return 0;
    return subChoice_ == 0 ? -1 : subChoice_;
}

void CDlgSetGraphLayout::showGraph(int graph)
{
    if (graph < 0)
        return;
    const YAxisScale& a = m_layout.yAxis[size_t(graph)];
    spins_[0]->setPosition(a.topMantissa);
    spins_[1]->setPosition(a.topExponent);
    spins_[2]->setPosition(a.bottomMantissa);
    spins_[3]->setPosition(a.bottomExponent);
    (m_layout.log[size_t(graph)] ? log_ : linear_)->setChecked(true);
}

void CDlgSetGraphLayout::storeGraph(int graph)
{
    if (graph < 0)
        return;
    YAxisScale& a = m_layout.yAxis[size_t(graph)];
    a.topMantissa = number(topMantissa_);
    a.topExponent = number(topExponent_);
    a.bottomMantissa = number(bottomMantissa_);
    a.bottomExponent = number(bottomExponent_);
    m_layout.log[size_t(graph)] = log_->isChecked() ? 1 : 0;
}

void CDlgSetGraphLayout::enableControls()
{
    const bool on = common_->isChecked();
    span_->setEnabled(on);
    tabs_->setEnabled(on);
    for (QRadioButton* r : subRadio_)
        r->setEnabled(on);
    const bool axis = on && shownGraph() >= 0;
    for (QWidget* w : yControls_)
        w->setEnabled(axis);
}

void CDlgSetGraphLayout::OnSet()
{
    if (!setLayoutGrid(m_layout, number(xEdit_), number(yEdit_))) {
        ztx::MessageBox(QStringLiteral("[X x Y] is 1 to 32"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    fillSensorList();
    placePreview();
}

void CDlgSetGraphLayout::OnCommonSetting()
{
    m_layout.commonSet = common_->isChecked() ? 1 : 0;
    enableControls();
}

void CDlgSetGraphLayout::OnTabChange(int tab)
{
    if (tab == tab_)
        return;
    storeGraph(shownGraph());
    tab_ = tab;
    if (tabs_->currentIndex() != tab) {
        filling_ = true;
        tabs_->setCurrentIndex(tab);
        filling_ = false;
    }
    for (QRadioButton* r : subRadio_)
        r->setVisible(tab_ == 1);
    showGraph(shownGraph());
    enableControls();
}

void CDlgSetGraphLayout::OnSubDataRadio(int choice)
{
    // What was typed for the graph chosen before is dropped.
    subChoice_ = choice;
    subRadio_[size_t(choice)]->setChecked(true);
    showGraph(shownGraph());
    enableControls();
}

void CDlgSetGraphLayout::OnListDoubleClick(int sensor)
{
    if (sensor < 1 || sensor > kSensors)
        return;
    CDlgSetGraphLayoutSub dialog(this);
    const GraphLayoutCell& c = m_layout.sensor[size_t(sensor)];
    dialog.m_x = c.column;
    dialog.m_y = c.row;
    dialog.m_enable = c.shown;
    dialog.m_columns = m_layout.columns;
    dialog.m_rows = m_layout.rows;
    dialog.OnInitDialog();
    if ((runSubDialog ? runSubDialog(dialog) : dialog.exec()) != QDialog::Accepted)
        return;
    placeLayoutSensor(m_layout, sensor, dialog.m_x, dialog.m_y, dialog.m_enable != 0);
    fillSensorList();
    placePreview();
}

void CDlgSetGraphLayout::OnChannelChecked(int row, bool on)
{
    if (row < 0 || row >= kLayoutChannelRows)
        return;
    m_layout.channel[size_t(row)].shown = on ? 1 : 0;
    rebuildShownList();
}

void CDlgSetGraphLayout::OnChannelDoubleClick(int row)
{
    if (row < 0 || row >= kLayoutChannelRows)
        return;
    GraphLayoutChannel& c = m_layout.channel[size_t(row)];
    CDlgScanTrendSetLine dialog(this);
    dialog.m_lineTitle = allList_->topLevelItem(row)->text(0);
    dialog.m_lineColor = toQColor(c.color);
    dialog.m_lineBold = c.bold;
    dialog.m_customColors = m_customColors;
    dialog.OnInitDialog();
    if ((runSetLine ? runSetLine(dialog) : dialog.exec()) != QDialog::Accepted)
        return;
    c.color = toColorRef(dialog.m_lineColor);
    c.bold = dialog.m_lineBold;
    m_customColors = dialog.m_customColors;
    QTreeWidgetItem* item = allList_->topLevelItem(row);
    filling_ = true;
    if (dialog.m_deleteLine) {
        c.shown = 0;
        item->setCheckState(0, Qt::Unchecked);
    }
    paintChannelItem(item, row);
    filling_ = false;
    rebuildShownList();
}

void CDlgSetGraphLayout::OnListHeaderClick()
{
    const bool all = !allList_->isHidden();
    allList_->setVisible(!all);
    shownList_->setVisible(all);
}

void CDlgSetGraphLayout::BeginCellDrag(int sensor, const QPoint& grab)
{
    if (sensor < 1 || sensor > kSensors || !m_layout.sensor[size_t(sensor)].shown)
        return;
    dragSensor_ = sensor;
    dragGrab_ = grab;
    cells_[size_t(sensor)]->raise();
    cells_[size_t(sensor)]->grabMouse();
}

void CDlgSetGraphLayout::DragCellTo(const QPoint& at)
{
    if (dragSensor_)
        cells_[size_t(dragSensor_)]->move(at - dragGrab_);
}

void CDlgSetGraphLayout::DropCellAt(const QPoint& at)
{
    const int sensor = dragSensor_;
    if (!sensor)
        return;
    dragSensor_ = 0;
    cells_[size_t(sensor)]->releaseMouse();
    if (preview_->rect().contains(at)) {
        const int w = std::max(1, preview_->width() / std::max(1, int(m_layout.columns)));
        const int h = std::max(1, preview_->height() / std::max(1, int(m_layout.rows)));
        if (!moveLayoutCell(m_layout, sensor, at.x() / w + 1, at.y() / h + 1))
            ztx::MessageBox(QStringLiteral("Application Error!!!"), MB_OK | MB_ICONEXCLAMATION);
        else
            fillSensorList();
    }
    placePreview();
}

bool CDlgSetGraphLayout::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = qobject_cast<QLabel*>(watched);
    const auto it = std::find(cells_.begin() + 1, cells_.end(), cell);
    if (cell && it != cells_.end()) {
        const int sensor = int(it - cells_.begin());
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = cell->mapTo(preview_, mouse->position().toPoint());
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                BeginCellDrag(sensor, mouse->position().toPoint());
            else if (type == QEvent::MouseMove)
                DragCellTo(at);
            else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                DropCellAt(at);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgSetGraphLayout::accept()
{
    storeGraph(shownGraph());
    m_layout.spanIndex = span_->currentIndex();
    const QString refusal = layoutAxisOrderMessage(m_layout, subChoice_);
    if (!refusal.isEmpty()) {
        ztx::MessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_layout.subData = subChoice_;
    QString error;
    if (!writeGraphLayout(m_layout, m_filePath, &error)) {
        ztx::MessageBox(QStringLiteral("%1 could not be written.\n%2").arg(m_filePath, error),
                        MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QDialog::accept();
}

} // namespace ztx
