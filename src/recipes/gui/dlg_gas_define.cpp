#include "recipes/gui/dlg_gas_define.h"

#include "platform/codepage.h"
#include "platform/gui/arrow_picture.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"
#include "platform/value_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

inline constexpr int kGasTemplateHeight = 262;
inline constexpr int kComponentLeft = 104;
inline constexpr int kComponentStep = 38;

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    return placeControl(new QLabel(text), parent, {}, x, y, w, h);
}

QString massText(qint32 mass)
{
    return mass < 1 ? QString() : QString::fromLatin1(formatText("%d", mass));
}

QString percentText(double percent)
{
    return percent > 0 ? QString::fromLatin1(formatText("%3.1f", percent)) : QString();
}

void refuse(QWidget* field, const char* message)
{
    MessageBox(QString::fromLatin1(message), MB_OK);
    if (field) {
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
}

} // namespace

GasDefinitionPages::GasDefinitionPages(int templateWidth, bool editable, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gas definitions"));
    setFixedSize(dlu(templateWidth, kGasTemplateHeight));
    label(this, QStringLiteral("No."), 7, 8, 16, 9);
    label(this, QStringLiteral("Gas name"), 24, 8, 70, 9);
    for (int j = 0; j < kGasComponents; ++j)
        label(this, QStringLiteral("m/z, [%] %1").arg(j + 1), kComponentLeft + j * kComponentStep, 8, 36, 9);
    for (int r = 0; r < kGasRowsPerPage; ++r) {
        Row& row = rows_[size_t(r)];
        const int top = rowTop(r);
        row.number = label(this, {}, 7, top + 7, 15, 9);
        row.number->setObjectName(QStringLiteral("number_%1").arg(r));
        row.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.name = placeControl(new QLineEdit, this, QStringLiteral("name_%1").arg(r), 24, top + 5, 74, 13);
        for (int j = 0; j < kGasComponents; ++j) {
            const int x = kComponentLeft + j * kComponentStep;
            row.mass[size_t(j)] =
                placeControl(new QLineEdit, this, QStringLiteral("mass_%1_%2").arg(r).arg(j), x, top, 34, 12);
            row.percent[size_t(j)] =
                placeControl(new QLineEdit, this, QStringLiteral("percent_%1_%2").arg(r).arg(j), x, top + 12, 34, 12);
        }
        for (QLineEdit* e : row.mass)
            e->setReadOnly(!editable);
        for (QLineEdit* e : row.percent)
            e->setReadOnly(!editable);
        row.name->setReadOnly(!editable);
    }
    const int buttonsLeft = templateWidth - 27;
    previous_ = placeControl(new QPushButton, this, idName(2437), buttonsLeft, rowTop(0), 20, 18);
    next_ = placeControl(new QPushButton, this, idName(2438), buttonsLeft, rowTop(kGasRowsPerPage - 1) + 6, 20, 18);
    ok_ = placeControl(new QPushButton(QStringLiteral("OK")), this, idName(1), templateWidth - 112, 240, 50, 14);
    auto* cancel =
        placeControl(new QPushButton(QStringLiteral("Cancel")), this, idName(2), templateWidth - 57, 240, 50, 14);
    ok_->setDefault(true);
    connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setArrowPictures();
}

void GasDefinitionPages::setArrowPictures()
{
    setArrowPicture(previous_, ArrowDirection::Up);
    setArrowPicture(next_, ArrowDirection::Down);
}

void GasDefinitionPages::showEvent(QShowEvent* event)
{
    // Drawn again on opening, in the colours the buttons have now.
    setArrowPictures();
    QDialog::showEvent(event);
}

void GasDefinitionPages::fillRow(int row, const GasDefinition& gas)
{
    const Row& r = rows_[size_t(row)];
    r.name->setText(fromCp932(gas.name));
    for (int j = 0; j < kGasComponents; ++j) {
        r.mass[size_t(j)]->setText(massText(gas.components[size_t(j)].mass));
        r.percent[size_t(j)]->setText(percentText(gas.components[size_t(j)].percent));
    }
}

void GasDefinitionPages::showPage(int page)
{
    page_ = page;
    for (int r = 0; r < kGasRowsPerPage; ++r) {
        rows_[size_t(r)].number->setText(QString::number(gasIndex(r) + 1));
        fillRow(r, gases[size_t(gasIndex(r))]);
    }
}

// ---------------------------------------------------------------------------

CDlg_Gas_Define::CDlg_Gas_Define(QWidget* parent) : GasDefinitionPages(330, true, parent)
{
    setObjectName(QStringLiteral("CDlg_Gas_Define"));
    for (int r = 0; r < kGasRowsPerPage; ++r)
        nameEdit(r)->setMaxLength(kGasDefinitionNameSize);
}

void CDlg_Gas_Define::OnInitDialog()
{
    showPage(0);
}

bool CDlg_Gas_Define::SaveCurrentPage()
{
    // The names first, every row of the page, then the components.
    for (int r = 0; r < kGasRowsPerPage; ++r) {
        const QByteArray name = toCp932(nameEdit(r)->text());
        if (name.size() > kGasDefinitionNameSize) {
            refuse(nameEdit(r), "Enter up to 16 characters for Gas name.");
            return false;
        }
        gases[size_t(gasIndex(r))].name = name;
    }
    for (int r = 0; r < kGasRowsPerPage; ++r) {
        GasDefinition& gas = gases[size_t(gasIndex(r))];
        if (gas.name.isEmpty()) {
            gas.components = {};
            continue;
        }
        bool mainPeak = false;
        for (int j = 0; j < kGasComponents; ++j) {
            GasComponent& c = gas.components[size_t(j)];
            const QString massTyped = massEdit(r, j)->text();
            if (massTyped.isEmpty()) {
                // The percent stays as it was; it counts for nothing without
                // a mass number.
                c.mass = 0;
                continue;
            }
            const qint64 mass = textToInt64(massTyped.toLatin1());
            if (mass < 1 || mass > 300) {
                refuse(massEdit(r, j), "Enter a number between 1 and 300 for [m/z].");
                return false;
            }
            const QString percentTyped = percentEdit(r, j)->text();
            const double percent = textToDouble(percentTyped.toLatin1());
            if (percentTyped.isEmpty() || !(percent > 0) || percent > 100) {
                refuse(percentEdit(r, j), "Enter a number between 1 and 100 for [%].");
                return false;
            }
            c.mass = qint32(mass);
            c.percent = percent;
            mainPeak = mainPeak || percent == 100;
        }
        // Only a component with a mass number can be the main peak, or the
        // gas-peak alarm of a gas without one would never fire.
        if (!mainPeak) {
            refuse(massEdit(r, 0), "Enter [100%] for at least one.");
            return false;
        }
    }
    return true;
}

void CDlg_Gas_Define::OnPrevious()
{
    if (page_ > 0 && SaveCurrentPage())
        showPage(page_ - 1);
}

void CDlg_Gas_Define::OnNext()
{
    if (page_ < kGasPages - 1 && SaveCurrentPage())
        showPage(page_ + 1);
}

void CDlg_Gas_Define::OnOK()
{
    if (SaveCurrentPage())
        accept();
}

// ---------------------------------------------------------------------------

CDlg_Gas_Define_ForRecipe::CDlg_Gas_Define_ForRecipe(QWidget* parent) : GasDefinitionPages(372, false, parent)
{
    setObjectName(QStringLiteral("CDlg_Gas_Define_ForRecipe"));
    for (int r = 0; r < kGasRowsPerPage; ++r)
        active_[size_t(r)] = placeControl(new QCheckBox(QStringLiteral("Active")), this, idName(2543 + r), 300,
                                          rowTop(r) + 6, 40, 10);
    keepOutput_ = placeControl(new QCheckBox(QStringLiteral("Keep output")), this, idName(1251), 7, 242, 70, 10);
    label(this, QStringLiteral("Judgement counts"), 84, 243, 76, 9);
    judgment_ = placeControl(new QLineEdit, this, idName(1307), 162, 240, 30, 13);
}

void CDlg_Gas_Define_ForRecipe::OnInitDialog()
{
    for (QCheckBox* c : active_)
        c->setEnabled(!readOnly);
    keepOutput_->setEnabled(!readOnly);
    judgment_->setReadOnly(readOnly);
    keepOutput_->setChecked(keepOutput != 0);
    judgment_->setText(QString::number(judgmentCount));
    showPage(0);
}

void CDlg_Gas_Define_ForRecipe::fillRow(int row, const GasDefinition& gas)
{
    GasDefinitionPages::fillRow(row, gas);
    QCheckBox* check = active_[size_t(row)];
    const bool on = gasActive[size_t(gasIndex(row))] != 0;
    if (readOnly) {
        // Shown as stored, so the choice can be looked at.
        check->setChecked(on);
        return;
    }
    check->setEnabled(gas.defined());
    check->setChecked(gas.defined() && on);
}

bool CDlg_Gas_Define_ForRecipe::readControls()
{
    if (readOnly)
        return true;
    keepOutput = keepOutput_->isChecked() ? 1 : 0;
    return exchangeIntegerEdit(judgment_, 1, 100, judgmentCount);
}

void CDlg_Gas_Define_ForRecipe::storeActiveChecks()
{
    if (readOnly)
        return;
    // A gas without a name shows an unticked check, so its flag goes to 0.
    for (int r = 0; r < kGasRowsPerPage; ++r)
        gasActive[size_t(gasIndex(r))] = active_[size_t(r)]->isChecked() ? 1 : 0;
}

void CDlg_Gas_Define_ForRecipe::OnPrevious()
{
    readControls(); // a refused count is shown; the page changes all the same
    storeActiveChecks();
    if (page_ > 0)
        showPage(page_ - 1);
}

void CDlg_Gas_Define_ForRecipe::OnNext()
{
    readControls();
    storeActiveChecks();
    if (page_ < kGasPages - 1)
        showPage(page_ + 1);
}

void CDlg_Gas_Define_ForRecipe::OnOK()
{
    storeActiveChecks();
    if (readControls())
        accept();
}

} // namespace ztx
