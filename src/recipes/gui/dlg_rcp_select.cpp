#include "recipes/gui/dlg_rcp_select.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/grid_line_delegate.h"
#include "platform/gui/message_service.h"
#include "recipes/gui/recipe_mode_icons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ztx;

namespace ztx {

// The report view of the recipes. As in the list control it stands for, a
// row has the focus only once the operator put it there: getting the
// keyboard focus does not make the first row current.
class RecipeListView : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const bool none = !currentIndex().isValid();
        QTreeWidget::focusInEvent(event);
        if (none && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};


// The recipe list's cells on grid lines, the number column packed.
class RecipeListDelegate : public GridLineDelegate
{
public:
    using GridLineDelegate::GridLineDelegate;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == 0)
            paintNumberCell(painter, option, index);
        else
            GridLineDelegate::paintCell(painter, option, index);
    }

private:
    // The icon and the number packed as the list control packs them, so
    // that "00" fits beside its icon in a 40-pixel column.
    void paintNumberCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        const QRect r = opt.rect;
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        icon.paint(painter, QRect(r.left() + 1, r.top() + (r.height() - 16) / 2, 16, 16));
        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        painter->drawText(r.adjusted(19, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        painter->restore();
    }
};

} // namespace ztx

namespace {

const QString kCaption = QString::fromLatin1(CDlgRcpSelect::kCaption);

QString slotNumberText(int slot) { return QString::asprintf("%02d", slot); }

// "Copy of " and the name, cut to 40 bytes without splitting a double-byte
// character of code page 932.
QByteArray copyOfName(const QByteArray& name)
{
    return cp932Prefix("Copy of " + name, kRecipeNameMaxEdit);
}

} // namespace

CDlgRcpSelect::CDlgRcpSelect(AppState& app, RecipeEditorRunner& editor, QWidget* parent)
    : QDialog(parent), app_(app), editor_(editor)
{
    setObjectName(QStringLiteral("id_134"));
    setWindowTitle(QStringLiteral("Recipe Select"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("id_136"));
    menuBar_->setNativeMenuBar(false);
    QMenu* menu = menuBar_->addMenu(QStringLiteral("&Recipe"));
    auto makeAction = [&](int id, const QString& text, const QString& tip, QStyle::StandardPixmap icon) {
        auto* a = new QAction(text, this);
        a->setData(id);
        a->setObjectName(QStringLiteral("id_%1").arg(id));
        if (!tip.isEmpty()) {
            a->setToolTip(tip);
            a->setIcon(style()->standardIcon(icon));
        }
        actions_.push_back(a);
        return a;
    };
    QAction* newAction = makeAction(ID_RCP_NEW, QStringLiteral("&New Recipe"), QStringLiteral("New Recipe"),
                                    QStyle::SP_FileIcon);
    selectAction_ = makeAction(ID_RCP_SELECT, QStringLiteral("&Select"), {}, QStyle::SP_CustomBase);
    QAction* editAction = makeAction(ID_RCP_EDIT, QStringLiteral("&Edit"), QStringLiteral("Edit"),
                                     QStyle::SP_FileDialogDetailedView);
    QAction* copyAction = makeAction(ID_RCP_COPY, QStringLiteral("&Copy"), QStringLiteral("Copy"),
                                     QStyle::SP_FileDialogNewFolder);
    QAction* pasteAction = makeAction(ID_RCP_PASTE, QStringLiteral("&Paste"), QStringLiteral("Paste"),
                                      QStyle::SP_DialogApplyButton);
    QAction* deleteAction = makeAction(ID_RCP_DELETE, QStringLiteral("&Delete"), QStringLiteral("Delete"),
                                       QStyle::SP_TrashIcon);
    for (QAction* a : actions_)
        menu->addAction(a);
    layout->setMenuBar(menuBar_);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("id_129"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->addAction(newAction);
    toolBar_->addAction(editAction);
    toolBar_->addAction(copyAction);
    toolBar_->addAction(pasteAction);
    toolBar_->addSeparator();
    toolBar_->addAction(deleteAction);
    layout->addWidget(toolBar_);

    list_ = new RecipeListView(this);
    list_->setObjectName(QStringLiteral("id_1027"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Mode"), QStringLiteral("Rcp Name"),
                            QStringLiteral("Sensor")});
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setIconSize(QSize(16, 16));
    list_->header()->setSectionsMovable(true);
    list_->header()->setStretchLastSection(false);
    list_->setItemDelegate(new RecipeListDelegate(list_));
    layout->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    auto* checks = new QVBoxLayout;
    filterCheck_ = new QCheckBox(QStringLiteral("Selectable recipes only."), this);
    filterCheck_->setObjectName(QStringLiteral("id_1236"));
    otherCheck_ = new QCheckBox(QStringLiteral("Change recipes for other sensors"), this);
    otherCheck_->setObjectName(QStringLiteral("id_2554"));
    checks->addWidget(filterCheck_);
    checks->addWidget(otherCheck_);
    bottom->addLayout(checks);
    bottom->addStretch(1);
    selectButton_ = new QPushButton(QStringLiteral("Select"), this);
    selectButton_->setObjectName(QStringLiteral("id_1"));
    selectButton_->setDefault(true);
    selectButton_->setEnabled(false);
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    closeButton_->setObjectName(QStringLiteral("id_2"));
    closeButton_->setAutoDefault(false);
    bottom->addWidget(selectButton_);
    bottom->addWidget(closeButton_);
    layout->addLayout(bottom);
    resize(460, 420);

    connect(newAction, &QAction::triggered, this, [this] { OnNewRecipe(); });
    connect(selectAction_, &QAction::triggered, this, [this] { OnRecipeSelect(); });
    connect(editAction, &QAction::triggered, this, [this] { OnEditRecipe(); });
    connect(copyAction, &QAction::triggered, this, [this] { OnCopyRecipe(); });
    connect(pasteAction, &QAction::triggered, this, [this] { OnPasteRecipe(); });
    connect(deleteAction, &QAction::triggered, this, [this] { OnDeleteRecipe(); });
    connect(selectButton_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(filterCheck_, &QCheckBox::clicked, this, [this] { OnFilterCheck(); });
    connect(otherCheck_, &QCheckBox::clicked, this, [this] { OnOtherSensorsCheck(); });
    connect(list_, &QTreeWidget::clicked, this, [this] { OnClickRecipeList(); });
    connect(list_, &QTreeWidget::doubleClicked, this, [this] { OnDblclkRecipeList(); });
}

CDlgRcpSelect::~CDlgRcpSelect() = default;

QString CDlgRcpSelect::modeText(int mode)
{
    static const char* const texts[] = {"", "Scan", "Trend", "Analog", "Calib.", "Degas", "He Leak"};
    return mode >= 0 && mode < 7 ? QString::fromLatin1(texts[mode]) : QString();
}

int CDlgRcpSelect::DoModal()
{
    OnInitDialog();
    return exec();
}

void CDlgRcpSelect::OnInitDialog()
{
    if (initialised_)
        return;
    initialised_ = true;
    filterCheck_->setChecked(m_filter);
    m_changed = false;
    copiedSlot_ = -1;
    if (m_sensorNo != 0) {
        setWindowTitle(QStringLiteral("Select Recipe Sensor %1").arg(m_sensorNo));
    } else {
        setWindowTitle(QStringLiteral("Recipe edit"));
        selectAction_->setEnabled(false);
    }
    filterCheck_->setEnabled(m_selectKind == 1);
    for (int c = 0; c < 4; ++c)
        list_->setColumnWidth(c, app_.general.RcpListCol[size_t(c)]);
    fill(true);
    if (m_selectKind == 1 && sensorMeasuring())
        selectAction_->setEnabled(false);
    if (m_selectKind == 0 || m_sensorBusy)
        selectButton_->setEnabled(false);
    m_otherSensors = false;
    otherCheck_->setChecked(false);
    otherCheck_->setEnabled(m_otherSensorsEnabled);
}

QTreeWidget* CDlgRcpSelect::list() const { return list_; }
int CDlgRcpSelect::rowCount() const { return list_->topLevelItemCount(); }
int CDlgRcpSelect::slotOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return row <= lastRecipeRow_ && row < int(rowMap_.size()) ? rowMap_[size_t(row)] : listedSlots();
}

void CDlgRcpSelect::setFocusedRow(int row)
{
    if (row < 0 || row >= rowCount())
        list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    else
        list_->setCurrentItem(list_->topLevelItem(row));
}

QAction* CDlgRcpSelect::action(int id) const
{
    for (QAction* a : actions_)
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

CPendrixZTXDoc* CDlgRcpSelect::sensorDocument() const
{
    if (m_sensorNo < 1 || m_sensorNo >= kSensorSlots)
        return nullptr;
    return app_.SensorDocument[size_t(m_sensorNo)];
}

int CDlgRcpSelect::documentSensorType() const
{
    if (const CPendrixZTXDoc* doc = sensorDocument())
        return doc->SensorType;
    return m_sensorType;
}

bool CDlgRcpSelect::sensorMeasuring() const
{
    const CPendrixZTXDoc* doc = sensorDocument();
    return doc && doc->Measuring;
}

int CDlgRcpSelect::GetSelectedRecipe() const
{
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid())
        return -1;
    const int row = current.row();
    if (row > lastRecipeRow_)
        return listedSlots();
    return row < int(rowMap_.size()) ? rowMap_[size_t(row)] : -1;
}

void CDlgRcpSelect::addRow(std::vector<QTreeWidgetItem*>& rows, int slot) const
{
    const RecipeRecord& r = app_.recipes[slot];
    auto* item = new QTreeWidgetItem;
    item->setText(0, slotNumberText(slot));
    const int mode = r.mode >= 0 && r.mode < kRecipeModeIcons ? r.mode : 0;
    item->setIcon(0, recipeModeIcon(mode));
    if (!r.isEmpty()) {
        item->setText(1, modeText(mode));
        item->setText(2, fromCp932(r.nameText()));
        if (const SensorTypeRecord* type = app_.sensorTypes.row(r.sensorType))
            item->setText(3, fromCp932(type->nameText()));
    }
    rows.push_back(item);
}

void CDlgRcpSelect::FillRecipeList() { fill(false); }

void CDlgRcpSelect::fill(bool initial)
{
    if (!initial) {
        const int focused = GetSelectedRecipe();
        if (focused != -1)
            m_currentRecipe = focused;
    }
    const bool filtered = m_selectKind == 1 && (initial ? m_filter : filterCheck_->isChecked());
    const int n = listedSlots();
    list_->setUpdatesEnabled(false);
    list_->clear();
    rowMap_.clear();
    std::vector<QTreeWidgetItem*> rows;
    rows.reserve(size_t(n) + 2);
    if (filtered) {
        const int type = documentSensorType();
        for (int s = 0; s < n; ++s) {
            const RecipeRecord& r = app_.recipes[s];
            if (r.isEmpty() || r.sensorType != type)
                continue;
            addRow(rows, s);
            rowMap_.push_back(s);
        }
        for (int b = 0; b < 2; ++b) {
            auto* blank = new QTreeWidgetItem;
            blank->setIcon(0, recipeModeIcon(0));
            rows.push_back(blank);
        }
    } else {
        for (int s = 0; s < n; ++s) {
            addRow(rows, s);
            rowMap_.push_back(s);
        }
    }
    lastRecipeRow_ = int(rowMap_.size()) - 1;
    QList<QTreeWidgetItem*> items(rows.begin(), rows.end());
    list_->addTopLevelItems(items);
    list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    list_->setUpdatesEnabled(true);
    if (!(initial && m_selectKind == 0))
        scrollToCurrent();
}

void CDlgRcpSelect::scrollToCurrent()
{
    int row = -1;
    for (size_t i = 0; i < rowMap_.size(); ++i)
        if (rowMap_[i] == m_currentRecipe) {
            row = int(i);
            break;
        }
    if (row < 0)
        row = lastRecipeRow_;
    if (row >= 0 && row < rowCount())
        list_->scrollToItem(list_->topLevelItem(row));
}

void CDlgRcpSelect::UpdateListRow(int) { FillRecipeList(); }

void CDlgRcpSelect::ClearListRow(int)
{
    selectButton_->setEnabled(false);
    FillRecipeList();
}

int CDlgRcpSelect::ShowMessage(int kind, const QString& text)
{
    if (kind == 1)
        return ztx::MessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, kCaption);
    if (kind == 2)
        return ztx::MessageBox(text, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, kCaption);
    return 0;
}

void CDlgRcpSelect::storeColumnWidths()
{
    for (int c = 0; c < 4; ++c)
        app_.general.RcpListCol[size_t(c)] = list_->columnWidth(c);
}

void CDlgRcpSelect::OnClickRecipeList()
{
    const int s = GetSelectedRecipe();
    const RecipeRecord* r = app_.recipes.slot(s);
    const bool ok = s != -1 && m_selectKind != 0 && !m_sensorBusy && r && !r->isEmpty() && r->sensorType == m_sensorType;
    selectButton_->setEnabled(ok);
}

bool CDlgRcpSelect::refusedForSensor(int mode)
{
    CPendrixZTXDoc* doc = sensorDocument();
    if (!doc) {
        ShowMessage(2, QStringLiteral("Because the sensor is not connected, \nRecipe cannot be selected."));
        return true;
    }
    if (app_.EdpmsFlag && doc->RemoteMode && mode != MeasureTrend) {
        ShowMessage(2, QStringLiteral("Condition cannot be set."));
        return true;
    }
    if (app_.sensorState[size_t(m_sensorNo)].measuring || doc->Measuring || doc->ExternalRun) {
        ShowMessage(2, QStringLiteral("Recipe cannot be set."));
        return true;
    }
    return false;
}

void CDlgRcpSelect::OnOK()
{
    const int s = GetSelectedRecipe();
    const RecipeRecord* r = app_.recipes.slot(s);
    if (!r)
        return;
    if (!r->isEmpty() && r->sensorType != m_sensorType) {
        ShowMessage(2, QStringLiteral("The sensor type is different."));
        return;
    }
    if (m_selectKind == 1 && refusedForSensor(r->mode))
        return;
    if (r->isEmpty())
        return;
    m_currentRecipe = s;
    storeColumnWidths();
    done(IDOK);
}

void CDlgRcpSelect::OnRecipeSelect()
{
    if (m_sensorNo == 0) {
        ShowMessage(2, QStringLiteral("Because the sensor is not connected, \nRecipe cannot be selected."));
        return;
    }
    if (sensorMeasuring()) {
        ShowMessage(2, QStringLiteral("Recipe is not changed because measuring."));
        return;
    }
    OnOK();
}

void CDlgRcpSelect::OnCancel()
{
    storeColumnWidths();
    done(IDCANCEL);
}

void CDlgRcpSelect::reject() { OnCancel(); }

void CDlgRcpSelect::OnFilterCheck()
{
    app_.general.RecipeSelect = filterCheck_->isChecked() ? 1 : 0;
    FillRecipeList();
}

void CDlgRcpSelect::OnOtherSensorsCheck() { m_otherSensors = otherCheck_->isChecked(); }

int CDlgRcpSelect::firstEmptySlot() const
{
    for (int s = 0; s < RecipeStore::kUserSlots; ++s)
        if (app_.recipes[s].isEmpty())
            return s;
    if (app_.InspectionFlag)
        for (int s = RecipeStore::kFirstInspectionSlot; s < 1000; ++s)
            if (app_.recipes[s].isEmpty())
                return s;
    return -1;
}

RecipeRecord CDlgRcpSelect::newRecipe() const
{
    const int typeRow = m_selectKind == 0 ? app_.sensorSettings[1].Type : documentSensorType();
    const SensorTypeRecord* type = app_.sensorTypes.row(typeRow);
    const int source = type ? type->defaultRecipe : -1;
    RecipeRecord r;
    const RecipeRecord* def = source >= RecipeStore::kFirstDefaultSlot && source <= RecipeStore::kLastDefaultSlot
                                  ? app_.recipes.slot(source)
                                  : nullptr;
    if (def && !def->isEmpty()) {
        r = *def;
    } else {
        // No default recipe to copy: a neutral Scan recipe over the type's range.
        r = neutralRecipeRecord();
        r.sensorType = qint8(typeRow);
        r.mode = MeasureScan;
        if (type) {
            r.scanFirstMass = type->lowestMass;
            r.scanLastMass = type->maximumMass;
        }
    }
    r.setNameKeepingTail("New Recipe");
    r.defaultFlag = 0;
    return r;
}

void CDlgRcpSelect::placeNewRecipe(int slot)
{
    newSlotBefore_ = std::make_pair(slot, app_.recipes[slot]);
    app_.recipes[slot] = newRecipe();
}

void CDlgRcpSelect::restoreNewSlot(int slot)
{
    if (newSlotBefore_ && newSlotBefore_->first == slot) {
        // The slot gets back its bytes, so the file stays as it was.
        app_.recipes[slot] = newSlotBefore_->second;
        app_.recipes[slot].mode = MeasureNone;
    } else {
        app_.recipes[slot].mode = MeasureNone;
        app_.recipes[slot].name[0] = '\0';
    }
    newSlotBefore_.reset();
}

bool CDlgRcpSelect::sensorUses(int sensor, int slot) const
{
    if (!app_.SensorConnected[size_t(sensor)])
        return false;
    // The recipe bar's kind commands do not always update element 0, so the
    // document's own number counts too.
    const CPendrixZTXDoc* doc = app_.SensorDocument[size_t(sensor)];
    return (doc && doc->recipeNo == slot) || app_.sensorSettings[size_t(sensor)].LastRecipeOfKind[0] == slot;
}

int CDlgRcpSelect::firstSensorUsing(int slot) const
{
    for (int i = 1; i < kSensorSlots; ++i)
        if (sensorUses(i, slot))
            return i;
    return 0;
}

RecipeUse CDlgRcpSelect::useOf(int slot) const
{
    bool used = false;
    for (int i = 1; i < kSensorSlots; ++i) {
        if (!sensorUses(i, slot))
            continue;
        if (i != m_sensorNo)
            return RecipeUse::Elsewhere;
        used = true;
    }
    return used ? RecipeUse::OwnSensorOnly : RecipeUse::NotUsed;
}

void CDlgRcpSelect::newRecipeWithCaption(int slot, bool fromDoubleClick)
{
    placeNewRecipe(slot);
    if (m_selectKind == 0) {
        if (EditRecipeChecked(slot, 4, QStringLiteral("New Recipe")) == 0)
            restoreNewSlot(slot);
        newSlotBefore_.reset();
        return;
    }
    if (m_sensorBusy)
        EditRecipe(slot, 4,
                   fromDoubleClick ? QStringLiteral("New Recipe\u3000Recipe cannot be set.")
                                   : QStringLiteral("New Recipe\u3000 Recipe cannot be set."));
    else
        EditRecipe(slot, 0, QStringLiteral("New Recipe for Sensor %1").arg(m_sensorNo));
    newSlotBefore_.reset();
}

void CDlgRcpSelect::OnNewRecipe()
{
    const int slot = firstEmptySlot();
    if (slot < 0) {
        ShowMessage(2, QStringLiteral("Any further a lot of Recipe cannot be made."));
        return;
    }
    newRecipeWithCaption(slot, false);
}

void CDlgRcpSelect::OnEditRecipe()
{
    const int s = GetSelectedRecipe();
    if (s == -1 || s > listedSlots() - 1) {
        OnNewRecipe();
        return;
    }
    const RecipeRecord& r = app_.recipes[s];
    RecipeEditFacts facts;
    facts.forSensor = m_selectKind != 0;
    facts.busy = m_sensorBusy != 0;
    facts.defaultFlag = r.defaultFlag != 0;
    facts.empty = r.isEmpty();
    facts.typeMatches = r.sensorType == m_sensorType;
    facts.use = useOf(s);
    const CPendrixZTXDoc* doc = sensorDocument();
    facts.remote = doc && doc->RemoteMode;
    const RecipeEditAction a = recipeEditAction(facts, m_sensorNo);
    switch (a.kind) {
    case RecipeEditAction::Message:
        ShowMessage(2, a.message);
        return;
    case RecipeEditAction::NewRecipe:
        placeNewRecipe(s);
        if (EditRecipeChecked(s, a.accessKind, a.caption) == 0)
            restoreNewSlot(s);
        newSlotBefore_.reset();
        return;
    case RecipeEditAction::Editor:
        EditRecipeChecked(s, a.accessKind, a.caption);
        return;
    }
}

void CDlgRcpSelect::OnDblclkRecipeList()
{
    const int s = GetSelectedRecipe();
    if (s == -1 || s >= listedSlots()) {
        OnNewRecipe();
        return;
    }
    if (!app_.recipes[s].isEmpty()) {
        OnEditRecipe();
        return;
    }
    if (s >= RecipeStore::kFirstDefaultSlot && s <= RecipeStore::kLastDefaultSlot) {
        ShowMessage(2, m_selectKind == 0 ? QStringLiteral("New Recipe cannot be made for default Recipe region.")
                                         : QStringLiteral("It is not changed because of default Recipe."));
        return;
    }
    newRecipeWithCaption(s, true);
}

void CDlgRcpSelect::OnCopyRecipe()
{
    const int s = GetSelectedRecipe();
    const RecipeRecord* r = app_.recipes.slot(s);
    if (s == -1 || !r) {
        ShowMessage(2, QStringLiteral("Please select Recipe."));
        return;
    }
    if (r->isEmpty()) {
        ShowMessage(2, QStringLiteral("The recipe is not made."));
        return;
    }
    copiedSlot_ = s;
}

void CDlgRcpSelect::OnPasteRecipe()
{
    const int s = GetSelectedRecipe();
    if (s == -1) {
        ShowMessage(2, QStringLiteral("Please select Recipe."));
        return;
    }
    auto paste = [this](int target) {
        const RecipeRecord source = app_.recipes[copiedSlot_];
        RecipeRecord& t = app_.recipes[target];
        t = source;
        t.setNameKeepingTail(copyOfName(source.nameText()));
        t.defaultFlag = 0;
        m_changed = true;
        UpdateListRow(target);
    };
    if (s < listedSlots()) {
        if (copiedSlot_ < 0) {
            ShowMessage(2, QStringLiteral("There is no put Recipe."));
            return;
        }
        if (app_.recipes[s].defaultFlag) {
            ShowMessage(2, QStringLiteral("Recipe is not put on default Recipe region."));
            return;
        }
        if (const int i = firstSensorUsing(s)) {
            ShowMessage(2, QStringLiteral("Because the Recipe is used with sensor %1,\n Recipe cannot be deleted. ").arg(i));
            return;
        }
        if (!app_.recipes[s].isEmpty()
            && ShowMessage(1, QStringLiteral("Recipe is not empty , May I overwrite?")) != IDYES)
            return;
        paste(s);
        return;
    }
    if (copiedSlot_ < 0) {
        ShowMessage(2, QStringLiteral("There is no put Recipe."));
        return;
    }
    for (int t = 0; t < listedSlots(); ++t)
        if (app_.recipes[t].isEmpty()) {
            paste(t);
            return;
        }
    ShowMessage(2, QStringLiteral("Any further a lot of Recipe cannot be made."));
}

void CDlgRcpSelect::OnDeleteRecipe()
{
    const int s = GetSelectedRecipe();
    if (s == -1 || s >= listedSlots()) {
        ShowMessage(2, QStringLiteral("Please select Recipe. "));
        return;
    }
    RecipeRecord& r = app_.recipes[s];
    if (r.defaultFlag) {
        ShowMessage(2, QStringLiteral("Default Recipe cannot be deleted."));
        return;
    }
    if (r.isEmpty()) {
        ShowMessage(2, QStringLiteral("No%1 is not made.").arg(s));
        return;
    }
    if (const int i = firstSensorUsing(s)) {
        ShowMessage(2, QStringLiteral("Because the Recipe is used with sensor %1,\n Recipe cannot be deleted. ").arg(i));
        return;
    }
    if (ShowMessage(1, QStringLiteral("May I delete Recipe No%1 ?").arg(s)) != IDYES)
        return;
    r.mode = MeasureNone;
    r.name[0] = '\0';
    m_changed = true;
    ClearListRow(s);
}

int CDlgRcpSelect::runEditor(int slot, int accessKind, const QString& caption, RecipeRecord& candidate, bool checked)
{
    RecipeEditRequest request;
    request.slot = slot;
    request.accessKind = accessKind;
    request.caption = caption;
    request.selectKind = m_selectKind;
    request.sensor = m_sensorNo;
    request.sensorType = m_sensorType;
    request.familyCode = m_familyCode;
    request.justCreated = newSlotBefore_ && newSlotBefore_->first == slot;
    request.checked = checked;
    const RecipeRecord record = app_.recipes[slot];
    candidate = record;
    return editor_.run(request, record, candidate);
}

void CDlgRcpSelect::storeCandidate(int slot, const RecipeRecord& candidate)
{
    m_changed = true;
    app_.recipes[slot] = candidate;
    UpdateListRow(slot);
}

void CDlgRcpSelect::EditRecipe(int slot, int accessKind, const QString& caption)
{
    RecipeRecord candidate;
    const int result = runEditor(slot, accessKind, caption, candidate, false);
    if ((result != kEditorSave && result != kEditorApply)
        || (result == kEditorApply && m_selectKind == 1 && refusedForSensor(candidate.mode))) {
        restoreNewSlot(slot);
        return;
    }
    storeCandidate(slot, candidate);
    if (result == kEditorApply) {
        m_currentRecipe = slot;
        done(IDOK);
    }
}

int CDlgRcpSelect::EditRecipeChecked(int slot, int accessKind, const QString& caption)
{
    RecipeRecord candidate;
    const int result = runEditor(slot, accessKind, caption, candidate, true);
    if (result != kEditorSave && result != kEditorApply)
        return 0;
    if (result == kEditorApply && m_selectKind == 1 && refusedForSensor(candidate.mode))
        return 0;
    storeCandidate(slot, candidate);
    if (result == kEditorApply) {
        m_currentRecipe = slot;
        done(IDOK);
    }
    return 1;
}
