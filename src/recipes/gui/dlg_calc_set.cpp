#include "recipes/gui/dlg_calc_set.h"

#include "platform/codepage.h"
#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/grid_line_delegate.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"
#include "settings/formula.h"
#include "settings/gas_tables.h"
#include "settings/value_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>

#include <cfloat>
#include <cmath>
#include <cstring>

static_assert(ztx::kFormulaDivisionByZero == ztx::FormulaDivisionByZero);

using namespace ztx;

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    return placeControl(new QLabel(text), parent, {}, x, y, w, h);
}

QLineEdit* addEdit(QWidget* parent, int id, int x, int y, int w, int h)
{
    return placeControl(new QLineEdit, parent, idName(id), x, y, w, h);
}

QCheckBox* addCheck(QWidget* parent, int id, const QString& text, int x, int y, int w, int h)
{
    return placeControl(new QCheckBox(text), parent, idName(id), x, y, w, h);
}

QPushButton* addButton(QWidget* parent, int id, const QString& text, int x, int y, int w, int h)
{
    auto* b = placeControl(new QPushButton(text), parent, idName(id), x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

// OK and Cancel at the bottom right of a template `width` wide.
QPushButton* addOkCancel(QDialog* dialog, int width, int y)
{
    QPushButton* ok = addButton(dialog, 1, QStringLiteral("OK"), width - 111, y, 50, 14);
    ok->setDefault(true);
    QPushButton* cancel = addButton(dialog, 2, QStringLiteral("Cancel"), width - 57, y, 50, 14);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QByteArray bytesOf(const QLineEdit* edit)
{
    return toCp932(edit->text());
}

// The stored text as the edit shows it.
QString textOf(QByteArrayView bytes)
{
    return fromCp932(bytes);
}

void refuse(const QString& message)
{
    ztx::MessageBox(message, MB_OK);
}

QTreeWidget* addList(QWidget* parent, int id, const QStringList& headers, const std::vector<int>& widths, int x, int y,
                     int w, int h)
{
    auto* list = placeControl(new QTreeWidget, parent, idName(id), x, y, w, h);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setItemDelegate(new GridLineDelegate(list));
    // The column widths are the template font's pixels; a limit's "%10.2e"
    // must fit its 70.
    QFont font = list->font();
    font.setPixelSize(11);
    list->setFont(font);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    for (size_t c = 0; c < widths.size(); ++c)
        list->setColumnWidth(int(c), widths[c]);
    return list;
}

template <size_t N>
QTreeWidgetItem* rowItem(const std::array<QByteArray, N>& texts, int entry)
{
    auto* item = new QTreeWidgetItem;
    for (size_t c = 0; c < N; ++c)
        item->setText(int(c), textOf(texts[c]));
    item->setData(0, Qt::UserRole, entry);
    return item;
}

int selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

} // namespace

// ---------------------------------------------------------------- pictures

QPixmap ztx::alarmBandPicture(AlarmBand band, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    if (band == AlarmBand::None)
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = size.width(), h = size.height();
    const int left = 34, right = w - 6;
    const int top = 6, bottom = h - 6;
    const int high = top + (bottom - top) / 3;
    const int low = top + 2 * (bottom - top) / 3;
    const QColor alarm(0xf4, 0xb0, 0xb0);
    const QBrush hatch(QColor(0xd0, 0x30, 0x30), Qt::BDiagPattern);
    const auto shade = [&](int y0, int y1) {
        const QRect r(left, y0, right - left, y1 - y0);
        p.fillRect(r, alarm);
        p.fillRect(r, hatch);
    };
    // Which line stands higher: the upper limit, except where the alarm lies
    // between a lower limit above the upper one.
    QString highName = QStringLiteral("Upper"), lowName = QStringLiteral("Lower");
    switch (band) {
    case AlarmBand::Between:
        highName = QStringLiteral("Lower");
        lowName = QStringLiteral("Upper");
        shade(high, low);
        break;
    case AlarmBand::Outside:
        shade(top, high);
        shade(low, bottom);
        break;
    case AlarmBand::Above:
        shade(top, high);
        break;
    case AlarmBand::Below:
        shade(low, bottom);
        break;
    case AlarmBand::None:
        break;
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(left, top, left, bottom); // value axis
    p.drawLine(left, bottom, right, bottom);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QPen(QColor(0x20, 0x20, 0x90), 2));
    const bool highShown = band != AlarmBand::Below;
    const bool lowShown = band != AlarmBand::Above;
    if (highShown)
        p.drawLine(left, high, right, high);
    if (lowShown)
        p.drawLine(left, low, right, low);
    p.setPen(Qt::black);
    if (highShown)
        p.drawText(QRect(0, high - 7, left - 3, 14), Qt::AlignRight | Qt::AlignVCenter, highName);
    if (lowShown)
        p.drawText(QRect(0, low - 7, left - 3, 14), Qt::AlignRight | Qt::AlignVCenter, lowName);
    return pixmap;
}

// ---------------------------------------------------------------- AND alarm

CDlg_CalcAndAlarmSet::CDlg_CalcAndAlarmSet(QWidget* parent) : QDialog(parent)
{
    constexpr int width = 250;
    setObjectName(QStringLiteral("id_397"));
    setWindowTitle(QStringLiteral("And Alarm Set"));
    setFixedSize(dlu(width, 80));
    addLabel(this, QStringLiteral("Description"), 7, 9, 50, 9);
    description_ = addEdit(this, 2601, 60, 7, 183, 13);
    addLabel(this, QStringLiteral("Formula   Max:32Characters    Ex. 1,2,3"), 7, 26, 236, 9);
    list_ = addEdit(this, 2602, 7, 37, 236, 13);
    QPushButton* ok = addOkCancel(this, width, 59);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

void CDlg_CalcAndAlarmSet::OnInitDialog()
{
    description_->setText(textOf(description));
    list_->setText(textOf(list));
    description_->setReadOnly(readOnly);
    list_->setReadOnly(readOnly);
}

void CDlg_CalcAndAlarmSet::OnOK()
{
    const QByteArray d = cp932Prefix(bytesOf(description_), kCalcTextMax);
    const QByteArray l = cp932Prefix(bytesOf(list_), kCalcTextMax);
    if (const auto refusal = checkAndAlarmTexts(d, l, channels)) {
        refuse(*refusal);
        return;
    }
    description = d;
    list = l;
    done(IDOK);
}

// ---------------------------------------------------------------- formula

CDlg_Calc_Set_Sub::CDlg_Calc_Set_Sub(QWidget* parent) : QDialog(parent)
{
    constexpr int width = 260;
    setObjectName(QStringLiteral("id_396"));
    setWindowTitle(QStringLiteral("Calculation Set"));
    setFixedSize(dlu(width, 178));
    addLabel(this, QStringLiteral("Description"), 7, 9, 50, 9);
    description_ = addEdit(this, 2601, 60, 7, 193, 13);
    addLabel(this, QStringLiteral("Formula"), 7, 27, 50, 9);
    formula_ = addEdit(this, 2602, 60, 25, 193, 13);

    placeControl(new QGroupBox(QStringLiteral("Variable")), this, {}, 7, 44, 118, 104);
    for (int i = 0; i < kCalcVariables; ++i) {
        const int y = 57 + 18 * i;
        addLabel(this, QString(QChar('A' + i)), 15, y + 2, 10, 9);
        variables_[size_t(i)] = placeControl(new QComboBox, this, idName(kVariableIds[i]), 28, y, 90, 13);
        variables_[size_t(i)]->setMaxVisibleItems(20);
    }

    placeControl(new QGroupBox(QStringLiteral("Alarm")), this, {}, 131, 44, 122, 104);
    upperOn_ = addCheck(this, 2605, QStringLiteral("Upper"), 138, 57, 40, 10);
    upper_ = addEdit(this, 2603, 180, 55, 66, 13);
    lowerOn_ = addCheck(this, 2606, QStringLiteral("Lower"), 138, 73, 40, 10);
    lower_ = addEdit(this, 2604, 180, 71, 66, 13);
    alarmOutput_ = addCheck(this, 2613, QStringLiteral("Alarm Output"), 138, 89, 80, 10);
    for (int i = 0; i < 4; ++i) {
        QLabel* picture = placeControl(new QLabel, this, idName(2614 + i), 138, 102, 108, 42);
        picture->setPixmap(alarmBandPicture(AlarmBand(399 + i), picture->size()));
        picture->hide();
        pictures_[size_t(i)] = picture;
    }

    QPushButton* ok = addOkCancel(this, width, 157);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(upperOn_, &QCheckBox::clicked, this, [this] { OnUpper(); });
    connect(lowerOn_, &QCheckBox::clicked, this, [this] { OnLower(); });
    connect(upper_, &QLineEdit::textChanged, this, [this] {
        if (opened_)
            UpdateBandPicture();
    });
    connect(lower_, &QLineEdit::textChanged, this, [this] {
        if (opened_)
            UpdateBandPicture();
    });
}

QLineEdit* CDlg_Calc_Set_Sub::edit(int id) const
{
    return findChild<QLineEdit*>(idName(id));
}

QCheckBox* CDlg_Calc_Set_Sub::check(int id) const
{
    return findChild<QCheckBox*>(idName(id));
}

QLabel* CDlg_Calc_Set_Sub::picture(int id) const
{
    return id >= 2614 && id <= 2617 ? pictures_[size_t(id - 2614)] : nullptr;
}

void CDlg_Calc_Set_Sub::OnInitDialog()
{
    opened_ = false;
    description_->setText(textOf(fieldText(entry.description)));
    formula_->setText(textOf(fieldText(entry.formula)));
    upper_->setText(QString::fromLatin1(formatText("%10.2e", double(entry.upperLimit))));
    lower_->setText(QString::fromLatin1(formatText("%10.2e", double(entry.lowerLimit))));
    upperOn_->setChecked(entry.upperMode != 0);
    lowerOn_->setChecked(entry.lowerMode != 0);
    upper_->setEnabled(entry.upperMode != 0);
    lower_->setEnabled(entry.lowerMode != 0);
    alarmOutput_->setChecked(entry.upperMode == 1 || entry.lowerMode == 1);

    // Every item carries the variable it stands for, so a gas name that reads
    // like one of the fixed items is still a mass.
    for (int i = 0; i < kCalcVariables; ++i) {
        QComboBox* combo = variables_[size_t(i)];
        combo->clear();
        combo->addItem(QStringLiteral("undefined"), 0);
        for (int mass = firstMass; mass <= lastMass; ++mass) {
            const QByteArray name = gasNames ? gasNames->rawName(mass) : QByteArray();
            combo->addItem(textOf(name.leftJustified(6, ' ')), mass);
        }
        if (totalPressureListed)
            combo->addItem(QStringLiteral("T.P."), kCalcVariableTotalPressure);
        if (hostPressureListed)
            combo->addItem(QStringLiteral("TP FromHost"), kCalcVariableHostTotalPressure);
        // A stored variable without an item (a mass outside the sweep range,
        // a total pressure not listed) shows no selection and stays as stored.
        combo->setCurrentIndex(combo->findData(entry.variables[i]));
        combo->setEnabled(!readOnly);
    }
    upperOn_->setEnabled(!readOnly);
    lowerOn_->setEnabled(!readOnly);
    alarmOutput_->setEnabled(!readOnly);
    for (QLineEdit* e : {description_, formula_, upper_, lower_})
        e->setReadOnly(readOnly);
    UpdateBandPicture();
    opened_ = true;
}

void CDlg_Calc_Set_Sub::OnUpper()
{
    const bool on = upperOn_->isChecked();
    upper_->setEnabled(on);
    entry.upperMode = on ? 1 : 0;
    UpdateBandPicture();
}

void CDlg_Calc_Set_Sub::OnLower()
{
    const bool on = lowerOn_->isChecked();
    lower_->setEnabled(on);
    entry.lowerMode = on ? 1 : 0;
    UpdateBandPicture();
}

void CDlg_Calc_Set_Sub::UpdateBandPicture()
{
    band_ = alarmBand(upperOn_->isChecked(), lowerOn_->isChecked(), textToDouble(bytesOf(upper_)),
                      textToDouble(bytesOf(lower_)));
    for (int i = 0; i < 4; ++i)
        pictures_[size_t(i)]->setVisible(int(band_) == 399 + i);
}

void CDlg_Calc_Set_Sub::OnOK()
{
    const QByteArray description = cp932Prefix(bytesOf(description_), kCalcTextMax);
    const QByteArray formula = cp932Prefix(bytesOf(formula_), kCalcTextMax);
    FormulaCheckInput in;
    in.firstMass = firstMass;
    in.lastMass = lastMass;
    for (int i = 0; i < kCalcVariables; ++i) {
        const QComboBox* combo = variables_[size_t(i)];
        in.bound[size_t(i)] = combo->currentIndex() < 0 || combo->currentData().toInt() != 0;
    }
    const FormulaEvaluator evaluate = [](QByteArrayView text, double& value) { return EvaluateFormula(text, value); };
    if (const auto refusal = checkCalcFormula(description, formula, in, evaluate)) {
        refuse(*refusal);
        return;
    }

    // A limit that is switched on must be a number a float holds; one that
    // is off is taken as atof reads it, as long as a float holds it.
    const bool upperOn = upperOn_->isChecked();
    const bool lowerOn = lowerOn_->isChecked();
    float limits[2] = {entry.upperLimit, entry.lowerLimit};
    QLineEdit* limitEdits[2] = {upper_, lower_};
    const bool limitOn[2] = {upperOn, lowerOn};
    for (int k = 0; k < 2; ++k) {
        if (limitOn[k]) {
            const Exchanged<double> number = exchangeNumber(limitEdits[k]->text());
            if (!number.ok()) {
                refuseEntry(limitEdits[k], number.message);
                return;
            }
            limits[k] = float(*number.value);
        } else {
            const double value = textToDouble(bytesOf(limitEdits[k]));
            if (std::isfinite(value) && std::fabs(value) <= double(FLT_MAX))
                limits[k] = float(value);
        }
    }

    setFieldText(entry.description, description);
    setFieldText(entry.formula, formula);
    for (int i = 0; i < kCalcVariables; ++i) {
        const QComboBox* combo = variables_[size_t(i)];
        if (combo->currentIndex() >= 0)
            entry.variables[i] = combo->currentData().toInt();
    }
    entry.upperLimit = limits[0];
    entry.lowerLimit = limits[1];
    const qint32 on = alarmOutput_->isChecked() ? 1 : 2;
    entry.upperMode = upperOn ? on : 0;
    entry.lowerMode = lowerOn ? on : 0;
    done(IDOK);
}

// ---------------------------------------------------------------- list

CDlg_Calc_Set::CDlg_Calc_Set(QWidget* parent) : QDialog(parent)
{
    constexpr int width = 340;
    setObjectName(QStringLiteral("id_395"));
    setWindowTitle(QStringLiteral("Calculation Set"));
    setFixedSize(dlu(width, 285));

    addLabel(this, QStringLiteral("Calculation"), 7, 5, 100, 9);
    calcList_ = addList(this, 2600,
                        {QStringLiteral("No."), QStringLiteral("Description"), QStringLiteral("Fomula"),
                         QStringLiteral("Upper"), QStringLiteral("Lower"), QStringLiteral("Output")},
                        {50, 120, 120, 70, 70, 50}, 7, 15, 326, 104);
    addButton(this, 1029, QStringLiteral("Add"), 7, 123, 50, 14);
    addButton(this, 2437, QStringLiteral("Delete"), 61, 123, 50, 14);
    addCheck(this, 1251, QStringLiteral("Keep output"), 140, 125, 64, 10);
    addLabel(this, QStringLiteral("Judgment counts"), 208, 126, 74, 9);
    addEdit(this, 1307, 283, 123, 50, 13);

    addLabel(this, QStringLiteral("And Alarm"), 7, 145, 100, 9);
    andList_ = addList(this, 2601, {QStringLiteral("No."), QStringLiteral("Description"), QStringLiteral("Fomula")},
                       {50, 120, 120}, 7, 155, 326, 88);
    addButton(this, 1030, QStringLiteral("Add"), 7, 247, 50, 14);
    addButton(this, 2438, QStringLiteral("Delete"), 61, 247, 50, 14);
    addCheck(this, 1252, QStringLiteral("Keep output"), 140, 249, 64, 10);
    addLabel(this, QStringLiteral("Judgment counts"), 208, 250, 74, 9);
    addEdit(this, 1309, 283, 247, 50, 13);

    QPushButton* ok = addOkCancel(this, width, 266);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(button(1029), &QPushButton::clicked, this, [this] { OnAddCalc(); });
    connect(button(2437), &QPushButton::clicked, this, [this] { OnDeleteCalc(); });
    connect(button(1030), &QPushButton::clicked, this, [this] { OnAddAnd(); });
    connect(button(2438), &QPushButton::clicked, this, [this] { OnDeleteAnd(); });
    connect(calcList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClkCalc(calcList_->indexOfTopLevelItem(item)); });
    connect(andList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClkAnd(andList_->indexOfTopLevelItem(item)); });
}

QPushButton* CDlg_Calc_Set::button(int id) const
{
    return findChild<QPushButton*>(idName(id));
}

QLineEdit* CDlg_Calc_Set::edit(int id) const
{
    return findChild<QLineEdit*>(idName(id));
}

QCheckBox* CDlg_Calc_Set::check(int id) const
{
    return findChild<QCheckBox*>(idName(id));
}

int CDlg_Calc_Set::entryOfRow(const QTreeWidget* list, int row)
{
    const QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr;
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CDlg_Calc_Set::OnInitDialog()
{
    fillCalcList();
    fillAndList();
    edit(1307)->setText(QString::fromLatin1(formatText("%ld", calcJudgmentCount)));
    edit(1309)->setText(QString::fromLatin1(formatText("%ld", andJudgmentCount)));
    check(1251)->setChecked(calcKeepOutput != 0);
    check(1252)->setChecked(andKeepOutput != 0);
}

void CDlg_Calc_Set::fillCalcList()
{
    calcList_->clear();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < kCalcChannels; ++i)
        if (channels[size_t(i)].defined != 0)
            rows.append(rowItem(calcChannelRowTexts(channels[size_t(i)], i + 1), i));
    calcList_->addTopLevelItems(rows);
    // Nothing is ever written past the 100th entry: Add waits for a free one.
    button(1029)->setEnabled(!readOnly && firstUndefined(channels) >= 0);
    button(2437)->setEnabled(!readOnly);
}

void CDlg_Calc_Set::fillAndList()
{
    andList_->clear();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < kAndAlarms; ++i)
        if (andAlarms[size_t(i)].defined != 0)
            rows.append(rowItem(andAlarmRowTexts(andAlarms[size_t(i)], i + 1), i));
    andList_->addTopLevelItems(rows);
    button(1030)->setEnabled(firstUndefined(andAlarms) >= 0);
}

int CDlg_Calc_Set::run(QDialog& dialog)
{
    return runModal ? runModal(dialog) : dialog.exec();
}

bool CDlg_Calc_Set::editCalcEntry(CalcChannelEntry& e)
{
    CDlg_Calc_Set_Sub dialog(this);
    dialog.entry = e;
    dialog.firstMass = firstMass;
    dialog.lastMass = lastMass;
    dialog.totalPressureListed = totalPressureListed;
    dialog.hostPressureListed = hostPressureListed;
    dialog.gasNames = gasNames;
    dialog.readOnly = readOnly;
    dialog.OnInitDialog();
    if (run(dialog) != IDOK)
        return false;
    e = dialog.entry;
    e.defined = fieldText(e.formula).isEmpty() ? 0 : 1;
    return true;
}

bool CDlg_Calc_Set::editAndEntry(AndAlarmEntry& e)
{
    CDlg_CalcAndAlarmSet dialog(this);
    dialog.description = fieldText(e.description);
    dialog.list = fieldText(e.list);
    dialog.channels = channels;
    dialog.readOnly = readOnly;
    dialog.OnInitDialog();
    if (run(dialog) != IDOK)
        return false;
    setFieldText(e.description, dialog.description);
    setFieldText(e.list, dialog.list);
    e.defined = dialog.list.isEmpty() ? 0 : 1;
    return true;
}

void CDlg_Calc_Set::OnAddCalc()
{
    const int index = firstUndefined(channels);
    if (readOnly || index < 0)
        return;
    CalcChannelEntry e = newCalcChannelEntry();
    if (!editCalcEntry(e))
        return;
    channels[size_t(index)] = e;
    fillCalcList();
}

void CDlg_Calc_Set::OnDblClkCalc(int row)
{
    const int index = entryOfRow(calcList_, row);
    if (index < 0)
        return;
    CalcChannelEntry e = channels[size_t(index)];
    if (!editCalcEntry(e))
        return;
    channels[size_t(index)] = e;
    fillCalcList();
}

void CDlg_Calc_Set::OnDeleteCalc()
{
    const int index = entryOfRow(calcList_, selectedRow(calcList_));
    if (readOnly || index < 0)
        return;
    deleteCalcChannel(channels, andAlarms, index);
    fillCalcList();
    fillAndList();
}

void CDlg_Calc_Set::OnAddAnd()
{
    const int index = firstUndefined(andAlarms);
    if (index < 0)
        return;
    AndAlarmEntry e;
    std::memset(&e, 0, sizeof e);
    if (!editAndEntry(e))
        return;
    andAlarms[size_t(index)] = e;
    fillAndList();
}

void CDlg_Calc_Set::OnDblClkAnd(int row)
{
    const int index = entryOfRow(andList_, row);
    if (index < 0)
        return;
    AndAlarmEntry e = andAlarms[size_t(index)];
    if (!editAndEntry(e))
        return;
    andAlarms[size_t(index)] = e;
    fillAndList();
}

void CDlg_Calc_Set::OnDeleteAnd()
{
    const int index = entryOfRow(andList_, selectedRow(andList_));
    if (index < 0)
        return;
    deleteAndAlarm(andAlarms, index);
    fillAndList();
}

void CDlg_Calc_Set::OnOK()
{
    for (int row = 0; row < andList_->topLevelItemCount(); ++row) {
        const AndAlarmEntry& e = andAlarms[size_t(entryOfRow(andList_, row))];
        if (const auto refusal = checkAndAlarmList(fieldText(e.list), channels)) {
            refuse(*refusal);
            return;
        }
    }
    const Exchanged<int> calcCount = exchangeInteger(edit(1307)->text());
    if (!calcCount.ok()) {
        refuseEntry(edit(1307), calcCount.message);
        return;
    }
    const Exchanged<int> andCount = exchangeInteger(edit(1309)->text());
    if (!andCount.ok()) {
        refuseEntry(edit(1309), andCount.message);
        return;
    }
    calcJudgmentCount = *calcCount.value;
    andJudgmentCount = *andCount.value;
    calcKeepOutput = check(1251)->isChecked() ? 1 : 0;
    andKeepOutput = check(1252)->isChecked() ? 1 : 0;
    done(IDOK);
}
