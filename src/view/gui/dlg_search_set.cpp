#include "view/gui/dlg_search_set.h"

#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "view/record_search.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

QComboBox* sortedCombo(QWidget* parent, int id, QRect r)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("id_%1").arg(id));
    c->setEditable(true);
    // The items are placed by sortedInsertPosition, not by the line edit.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(r);
    return c;
}

void addSorted(QComboBox* combo, const QString& text)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    combo->insertItem(sortedInsertPosition(items, text), text);
}

// The item that begins with `text`, as the sorted list's search finds it.
int findPrefix(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

void selectItem(QComboBox* combo, int index)
{
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

CDlg_Search_Set::CDlg_Search_Set(const CPendrixZTXDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("id_360"));
    setWindowTitle(QStringLiteral("Dialog"));
    QFont f(QStringLiteral("MS Shell Dlg"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(dlu(418, 185));
    m_radioLot = new QRadioButton(QStringLiteral("Search Lot ID"), this);
    m_radioLot->setObjectName(QStringLiteral("id_1846"));
    m_radioLot->setGeometry(dluRect(21, 22, 80, 12));
    m_comboLot = sortedCombo(this, 1849, dluRect(110, 20, 180, 14));
    m_staticGlass = new QLabel(QStringLiteral("Glass ID"), this);
    m_staticGlass->setObjectName(QStringLiteral("id_1848"));
    m_staticGlass->setGeometry(dluRect(40, 52, 60, 10));
    m_comboGlass = sortedCombo(this, 1850, dluRect(110, 50, 180, 14));
    m_radioDate = new QRadioButton(QStringLiteral("Search Date"), this);
    m_radioDate->setObjectName(QStringLiteral("id_1845"));
    m_radioDate->setGeometry(dluRect(21, 100, 80, 12));
    m_comboDate = sortedCombo(this, 1847, dluRect(110, 98, 180, 14));
    // The two radios are worked by their handlers, not by exclusivity.
    m_radioLot->setAutoExclusive(false);
    m_radioDate->setAutoExclusive(false);

    auto button = [this](const QString& text, int id, QRect r) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("id_%1").arg(id));
        b->setGeometry(r);
        return b;
    };
    QPushButton* ok = button(QStringLiteral("OK"), 1, dluRect(320, 20, 80, 16));
    ok->setDefault(true);
    QPushButton* cancel = button(QStringLiteral("Cancel"), 2, dluRect(320, 44, 80, 16));
    QPushButton* clear = button(QStringLiteral("Clear"), 1029, dluRect(320, 140, 80, 16));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_radioLot, &QRadioButton::clicked, this, [this] { OnSearchLot(); });
    connect(m_radioDate, &QRadioButton::clicked, this, [this] { OnSearchDate(); });
    connect(m_comboLot, &QComboBox::activated, this, [this] { OnLotSelChange(); });
}

int CDlg_Search_Set::exec()
{
    if (!initialised_)
        OnInitDialog();
    return QDialog::exec();
}

void CDlg_Search_Set::chooseLot(bool on)
{
    m_radioLot->setChecked(on);
    m_comboLot->setEnabled(on);
    m_radioDate->setChecked(!on);
    m_comboDate->setEnabled(!on);
    m_comboGlass->setEnabled(on);
    m_staticGlass->setEnabled(on);
}

void CDlg_Search_Set::OnInitDialog()
{
    initialised_ = true;
    if (m_lotList.isEmpty()) {
        m_comboLot->setEnabled(false);
        m_radioLot->setEnabled(false);
        m_comboGlass->setEnabled(false);
        m_staticGlass->setEnabled(false);
        m_noLot = 1;
    } else {
        for (const QString& lot : m_lotList)
            addSorted(m_comboLot, lot);
        m_comboLot->setCurrentIndex(0);
        m_noLot = 0;
    }
    for (const QString& date : m_dateList)
        addSorted(m_comboDate, date);
    if (m_comboDate->count() > 0)
        m_comboDate->setCurrentIndex(0);
    // A stale lot search of a document without lots opens on the date side.
    if (m_lotSearch && !m_noLot) {
        chooseLot(true);
        selectItem(m_comboLot, findPrefix(m_comboLot, m_lotId));
    } else {
        chooseLot(false);
        selectItem(m_comboDate, m_comboDate->findText(m_date));
    }
    if (m_noLot) {
        m_radioLot->setEnabled(false);
        return;
    }
    m_lotId = m_comboLot->currentText();
    FillGlassIds(m_lotId);
}

void CDlg_Search_Set::FillGlassIds(const QString& lotId)
{
    m_comboGlass->clear();
    QStringList items{QStringLiteral("All")};
    if (doc_) {
        items = glassItemsOfLot(documentRecords(*doc_), doc_->LotList, lotId);
    }
    for (const QString& item : items)
        addSorted(m_comboGlass, item);
    const QString wanted = m_glassFilter ? m_glassId : QStringLiteral("All");
    selectItem(m_comboGlass, m_comboGlass->findText(wanted));
}

void CDlg_Search_Set::OnSearchDate()
{
    chooseLot(false);
    m_glassFilter = 0;
}

void CDlg_Search_Set::OnSearchLot()
{
    chooseLot(true);
    FillGlassIds(m_lotId);
}

void CDlg_Search_Set::OnLotSelChange()
{
    m_lotId = m_comboLot->currentText();
    m_glassId = QStringLiteral("All");
    m_glassFilter = 0;
    FillGlassIds(m_lotId);
}

void CDlg_Search_Set::OnClear()
{
    m_lotSearch = m_dateSearch = m_glassFilter = 0;
    done(QDialog::Accepted);
}

void CDlg_Search_Set::OnOK()
{
    m_lotId = m_noLot ? QString() : m_comboLot->currentText();
    m_date = m_comboDate->currentText();
    if (m_radioLot->isChecked()) {
        m_lotSearch = 1;
        m_dateSearch = 0;
        m_glassId = m_comboGlass->currentText();
        m_glassFilter = m_glassId == QLatin1String("All") ? 0 : 1;
    } else {
        m_lotSearch = 0;
        m_glassFilter = 0;
        m_dateSearch = 1;
    }
    done(QDialog::Accepted);
}

} // namespace ztx
