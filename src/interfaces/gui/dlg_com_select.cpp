#include "interfaces/gui/dlg_com_select.h"

#include "platform/gui/arrow_picture.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

// A left or right triangle in the button-text colour on `face`.
QPixmap sideArrow(bool left, const QColor& ink, const QColor& face)
{
    const int w = kArrowPictureWidth, h = kArrowPictureHeight;
    QPolygon t;
    if (left)
        t << QPoint(3, h / 2) << QPoint(11, 4) << QPoint(11, h - 5);
    else
        t << QPoint(11, h / 2) << QPoint(3, 4) << QPoint(3, h - 5);
    return trianglesPicture(face, ink, {t});
}

} // namespace

const std::array<CDlgComSelect5::RowIds, 16> CDlgComSelect5::kRows{{
    {1823, 1778, 1779, 1810}, {1824, 1780, 1781, 1811}, {1825, 1782, 1783, 1812}, {1826, 1784, 1785, 1813},
    {1827, 1786, 1787, 1814}, {1828, 1788, 1789, 1815}, {1829, 1790, 1791, 1056}, {1830, 1792, 1793, 1058},
    {1831, 1794, 1795, 1060}, {1832, 1796, 1797, 1062}, {1833, 1798, 1799, 1064}, {1834, 1841, 1842, 1066},
    {1839, 1808, 1809, 1072}, {1836, 1802, 1803, 1070}, {1837, 1804, 1805, 1068}, {1838, 1806, 1807, 1074},
}};

CDlgComSelect5::CDlgComSelect5(int templateId, QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(templateId));
    setWindowTitle(QStringLiteral("Select COM IP Address"));
    setFont(dialogFont());
    setFixedSize(dlu(420, 285));
    // Two columns of eight rows.
    for (int i = 0; i < 16; ++i) {
        const RowIds& ids = kRows[size_t(i)];
        const int x = i < 8 ? 7 : 213;
        const int y = 7 + (i % 8) * 31;
        Row& r = rows_[size_t(i)];
        r.group = placeControl(new QGroupBox, this, idName(ids.group), x, y, 200, 29);
        r.fixed = placeControl(new QLineEdit, this, idName(ids.fixedEdit), x + 6, y + 11, 62, 12);
        r.variable = placeControl(new QLineEdit, this, idName(ids.variableEdit), x + 72, y + 11, 62, 12);
        r.fixed->setReadOnly(true);
        r.variable->setReadOnly(true);
        r.fixedRadio = placeControl(new QRadioButton(QStringLiteral("Fixed")), this, idName(ids.fixedRadio), x + 140,
                                    y + 8, 55, 9);
        r.variableRadio = placeControl(new QRadioButton(QStringLiteral("Variable")), this,
                                       idName(ids.fixedRadio) + QStringLiteral("_variable"), x + 140, y + 18, 55, 9);
        auto* radios = new QButtonGroup(this);
        radios->addButton(r.fixedRadio, 0);
        radios->addButton(r.variableRadio, 1);
    }
    previous_ = placeControl(new QPushButton, this, idName(IDC_PAGE_PREVIOUS), 7, kBottom, 20, 16);
    next_ = placeControl(new QPushButton, this, idName(IDC_PAGE_NEXT), 30, kBottom, 20, 16);
    for (QPushButton* b : {previous_, next_})
        b->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), this, idName(1), 300, kBottom + 1, 50, 14);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel")), this, idName(2), 360, kBottom + 1, 50, 14);
    ok->setDefault(true);
    connect(previous_, &QPushButton::clicked, this, &CDlgComSelect5::OnPagePrevious);
    connect(next_, &QPushButton::clicked, this, &CDlgComSelect5::OnPageNext);
    connect(ok, &QPushButton::clicked, this, &CDlgComSelect5::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* CDlgComSelect5::typeRadio(int row, bool variable) const
{
    const Row& r = rows_[size_t(row)];
    return variable ? r.variableRadio : r.fixedRadio;
}

bool CDlgComSelect5::OnInitDialog()
{
    m_Work = m_In;
    const QColor ink = palette().color(QPalette::ButtonText);
    // Template 293 fills the pictures with the face colour, 292 leaves the
    // picture's own background (the same face here).
    const QColor face = palette().color(QPalette::Button);
    previous_->setIcon(QIcon(sideArrow(true, ink, face)));
    next_->setIcon(QIcon(sideArrow(false, ink, face)));
    m_Page = 0;
    ShowPage();
    return true;
}

void CDlgComSelect5::ShowPage()
{
    for (int i = 0; i < 16; ++i) {
        const size_t s = size_t(m_Page * 16 + i);
        m_FixedText[size_t(i)] = QString::fromLatin1(addressText(m_Work.fixed[s]));
        m_VariableText[size_t(i)] = QString::fromLatin1(addressText(m_Work.variable[s]));
        m_Type[size_t(i)] = m_Work.type[s];
        const Row& r = rows_[size_t(i)];
        r.group->setTitle(QStringLiteral("Sensor%1").arg(s + 1));
        r.fixed->setText(m_FixedText[size_t(i)]);
        r.variable->setText(m_VariableText[size_t(i)]);
        // A type the radios do not know shows neither.
        r.fixedRadio->group()->setExclusive(false);
        r.fixedRadio->setChecked(m_Type[size_t(i)] == 0);
        r.variableRadio->setChecked(m_Type[size_t(i)] == 1);
        r.fixedRadio->group()->setExclusive(true);
    }
}

void CDlgComSelect5::StorePage()
{
    for (int i = 0; i < 16; ++i) {
        const size_t s = size_t(m_Page * 16 + i);
        const Row& r = rows_[size_t(i)];
        m_FixedText[size_t(i)] = r.fixed->text();
        m_VariableText[size_t(i)] = r.variable->text();
        if (r.fixedRadio->isChecked())
            m_Type[size_t(i)] = 0;
        else if (r.variableRadio->isChecked())
            m_Type[size_t(i)] = 1;
        // Never the broadcast address from a damaged text: the value stays.
        parseAddressText(m_FixedText[size_t(i)].toLatin1(), m_Work.fixed[s]);
        parseAddressText(m_VariableText[size_t(i)].toLatin1(), m_Work.variable[s]);
        m_Work.type[s] = m_Type[size_t(i)];
    }
}

void CDlgComSelect5::OnPagePrevious()
{
    StorePage();
    if (m_Page > 0) {
        --m_Page;
        ShowPage();
    }
}

void CDlgComSelect5::OnPageNext()
{
    StorePage();
    if (m_Page < 1) {
        ++m_Page;
        ShowPage();
    }
}

void CDlgComSelect5::OnOK()
{
    StorePage();
    m_In = m_Work;
    QDialog::accept();
}

CDlgComSelect6::CDlgComSelect6(QWidget* parent) : CDlgComSelect5(IDD, parent)
{
    placeControl(new QLabel(QStringLiteral("Host COM Port")), this, QString(), 80, kBottom + 4, 50, 8);
    combo_ = placeControl(new QComboBox, this, idName(IDC_HOST_PORT), 132, kBottom + 1, 48, 13);
}

bool CDlgComSelect6::OnInitDialog()
{
    combo_->clear();
    for (int n : m_Ports)
        if (n != 0)
            combo_->addItem(QString::number(n));
    // The entry equal to the port, not one that merely begins with it.
    combo_->setCurrentIndex(combo_->findText(QString::number(m_HostPort), Qt::MatchExactly));
    combo_->setEnabled(true);
    return CDlgComSelect5::OnInitDialog();
}

void CDlgComSelect6::OnOK()
{
    bool ok = false;
    const int port = combo_->currentIndex() >= 0 ? combo_->currentText().toInt(&ok) : 0;
    if (ok)
        m_HostPort = port;
    CDlgComSelect5::OnOK();
}

} // namespace ztx
