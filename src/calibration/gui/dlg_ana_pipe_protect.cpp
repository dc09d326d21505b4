#include "calibration/gui/dlg_ana_pipe_protect.h"

#include "datafiles/csv_format.h"
#include "platform/codepage.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"
#include "platform/gui/my_list_ctrl.h"
#include "platform/value_text.h"
#include "recipes/threshold_rules.h"
#include "settings/gas_tables.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace ztx {

namespace {

// The heading labels above the columns, in column order, with their ids.
struct Heading
{
    int id;
    const char* text;
};
constexpr std::array<Heading, 7> kHeadings = {{
    {1615, " No."},
    {1616, " m/z"},
    {1617, "    Gas\n    Name"},
    {1613, "     Current Ion Warning\n     Value FC(A)"},
    {1614, "     Current Ion Warning\n     Value SEM(A)"},
    {1618, "      FIL/RF/SEM OFF\n      Integral Value(A*sec)"},
    {1619, "  Measurement\n  Integral Value(A*sec)"},
}};

QString exp(float value)
{
    return QString::fromLatin1(FormatExp(value));
}

QCheckBox* checkBox(QWidget* parent, int id, const char* text, int x, int y, int w)
{
    auto* box = placeControl(new QCheckBox(QString::fromUtf8(text), parent), parent, QStringLiteral("id_%1").arg(id),
                             x, y, w, 10);
    // The whole text shows, whatever the font.
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    return box;
}

} // namespace

qint32 readProtectionMass(const QString& text)
{
    const qint64 v = textToInt64(text.toLatin1());
    // atoi's result for a number beyond an int.
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return v < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    return qint32(v);
}

QString protectionGasName(const GasNameTable* names, int mass)
{
    // A mass beyond the table (typed, or from a data file) has no name.
    if (!names || mass < 0 || mass >= kGasNameMasses)
        return {};
    return fromCp932(names->rawName(mass));
}

CDlgAnaPipeProtect::CDlgAnaPipeProtect(QWidget* parent) : QDialog(parent), list_(new CMyListCtrl(this))
{
    setObjectName(QStringLiteral("id_270"));
    setWindowTitle(QStringLiteral("Analyzer Protection Function"));
    // The headings stand side by side; each one's width is its column's.
    int x = 7;
    for (size_t c = 0; c < kHeadings.size(); ++c) {
        auto* label = new QLabel(QString::fromLatin1(kHeadings[c].text), this);
        label->setObjectName(QStringLiteral("id_%1").arg(kHeadings[c].id));
        label->adjustSize();
        label->move(dluX(x), dluY(7));
        x += label->width() * 4 / 6 + 1;
        headings_[c] = label;
    }
    list_->setObjectName(QStringLiteral("id_1000"));
    list_->mode = 1;
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setColumnCount(7);
    list_->header()->setSectionResizeMode(QHeaderView::Fixed);
    list_->header()->setStretchLastSection(false);
    list_->setGeometry(dluRect(7, 27, 400, 190));
    scan_ = checkBox(this, 1622, "Scan Mode", 7, 222, 70);
    trend_ = checkBox(this, 1623, "Trend Mode", 85, 222, 70);
    warning_ = checkBox(this, 1620, "Warning is effective", 165, 222, 100);
    off_ = checkBox(this, 1621, "Off  is effective", 275, 222, 90);
    copy_ = checkBox(this, 1624, "Other sensors also chenged (only same recipe)", 7, 236, 210);
    reset_ = placeControl(new QPushButton(QStringLiteral("Reset Integral Value"), this), this,
                          QStringLiteral("id_1029"), 260, 234, 90, 14);
    ok_ = placeControl(new QPushButton(QStringLiteral("OK"), this), this, QStringLiteral("id_1"), 360, 234, 50, 14);
    cancel_ =
        placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, QStringLiteral("id_2"), 415, 234, 50, 14);
    auto* reset = reset_;
    auto* ok = ok_;
    auto* cancel = cancel_;
    reset->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    connect(reset, &QPushButton::clicked, this, [this] { OnResetIntegral(); });
    connect(ok, &QPushButton::clicked, this, &CDlgAnaPipeProtect::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(dlu(475, 256));
}

QCheckBox* CDlgAnaPipeProtect::box(int id) const
{
    return findChild<QCheckBox*>(QStringLiteral("id_%1").arg(id));
}

void CDlgAnaPipeProtect::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Analyser Protection Function  Sensor%1").arg(m_sensorNo));
    for (size_t c = 0; c < headings_.size(); ++c)
        list_->setColumnWidth(int(c), headings_[c]->width());
    list_->clear();
    for (int j = 0; j < kProtectionRows; ++j) {
        const AnalyserProtectionRow& r = m_rows[size_t(j)];
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::number(j + 1));
        item->setText(1, QString::number(r.mass));
        item->setText(2, protectionGasName(m_gasNames, r.mass));
        item->setText(3, exp(r.fcWarning));
        item->setText(4, exp(r.semWarning));
        item->setText(5, exp(r.integralOffLimit));
        item->setText(6, exp(r.measurementIntegralLimit));
        for (int c = 0; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
    }
    scan_->setChecked(m_switches.scanWatch != 0);
    trend_->setChecked(m_switches.trendWatch != 0);
    warning_->setChecked(m_switches.warningEnable != 0);
    off_->setChecked(m_switches.stopEnable != 0);
    m_copyToOthers = 0;
    copy_->setChecked(false);
    fitListWidth();
}

void CDlgAnaPipeProtect::fitListWidth()
{
    int width = 0;
    for (int c = 0; c < list_->columnCount(); ++c)
        width += list_->columnWidth(c);
    // The frame and the vertical bar take their share of the widget.
    const int chrome = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    list_->resize(width + 5 + chrome, list_->height());
    // The dialog follows its list; the buttons keep to its right edge.
    const int right = std::max(list_->geometry().right(), off_->geometry().right()) + dluX(7);
    const int shift = right + 1 - this->width();
    if (shift != 0) {
        setFixedSize(right + 1, height());
        for (QWidget* w : {static_cast<QWidget*>(reset_), static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)})
            w->move(w->x() + shift, w->y());
    }
}

void CDlgAnaPipeProtect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitListWidth();
}

void CDlgAnaPipeProtect::OnResetIntegral()
{
    if (ztx::MessageBox(QStringLiteral("Reset the measurement integral value?"),
                        MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, QStringLiteral("リセット確認"))
        != IDYES)
        return;
    for (int j = 0; j < list_->topLevelItemCount(); ++j)
        list_->topLevelItem(j)->setText(6, exp(0));
}

void CDlgAnaPipeProtect::accept()
{
    for (int j = 0; j < kProtectionRows && j < list_->topLevelItemCount(); ++j) {
        const QTreeWidgetItem* item = list_->topLevelItem(j);
        AnalyserProtectionRow& r = m_rows[size_t(j)];
        r.mass = readProtectionMass(item->text(1));
        r.fcWarning = readThresholdText(item->text(3));
        r.semWarning = readThresholdText(item->text(4));
        r.integralOffLimit = readThresholdText(item->text(5));
        r.measurementIntegralLimit = readThresholdText(item->text(6));
    }
    m_switches.scanWatch = scan_->isChecked() ? 1 : 0;
    m_switches.trendWatch = trend_->isChecked() ? 1 : 0;
    m_switches.warningEnable = warning_->isChecked() ? 1 : 0;
    m_switches.stopEnable = off_->isChecked() ? 1 : 0;
    m_copyToOthers = copy_->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace ztx
