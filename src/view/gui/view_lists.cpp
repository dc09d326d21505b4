// The channel lists of a scan 2-graph window: list 2546 of every channel
// of the recipe with a check box that puts it on the peak-trend graph, and
// list 2547 of the ticked channels; both move the cursor and open the line
// colour dialog.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/channel_lists.h"
#include "view/gui/channel_list_delegate.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace ztx {

namespace {

ChannelListSource channelListSource(CPendrixZTXDoc& doc)
{
    ChannelListSource s;
    s.firstMass = doc.Recipe.scanFirstMass;
    s.lastMass = doc.Recipe.scanLastMass;
    s.secondary = doc.ScanSecondarySignal();
    const AppState& a = doc.app();
    if ((a.PlcFlag || a.CCLinkFlg) && doc.neighbours().plc)
        s.hostPressure = doc.neighbours().plc->SensorDisplayInfo(doc.SensorNo()).chamberPressAddress != 0;
    s.calcInUse = doc.Recipe.calcActive != 0;
    for (int j = 0; j < 100; ++j) {
        const CalcChannelEntry& e = doc.Recipe.calcChannels[j];
        s.calcDefined[size_t(j)] = e.defined != 0;
        s.calcDescription[size_t(j)] =
            fromCp932(QByteArrayView(e.description, qsizetype(qstrnlen(e.description, sizeof e.description))));
    }
    s.gasNames = &a.gasNames;
    return s;
}

void setColumns(QTreeWidget* list, int lastWidth)
{
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("Trend"), QString(), QString()});
    list->setColumnWidth(0, 65);
    list->setColumnWidth(1, 20);
    list->setColumnWidth(2, lastWidth);
}

QTreeWidgetItem* rowItem(const ChannelListRow& r)
{
    auto* item = new QTreeWidgetItem({r.text, QStringLiteral("B"), QString()});
    item->setData(0, kRowSlotRole, r.slot);
    item->setData(0, kRowFlagRole, r.flag);
    item->setData(0, kRowMassRole, r.mass);
    return item;
}

} // namespace

void CPendrixZTXView::RefreshChannelLists(bool listCondition)
{
    if (!listCondition) {
        m_listAll->hide();
        m_listAll->clear();
        m_listRangeFirst = m_listRangeLast = 0;
        m_listSelected->hide();
        m_listSelected->clear();
        m_checkSnapshot.fill(0);
        m_selListSlot.fill(0);
        return;
    }
    const QRect place(3, m_listTop, 165, m_clientRect.height() - m_listTop - 10);
    const ChannelListSource source = channelListSource(doc_);
    auto& checks = doc_.ChannelListChecks;

    m_listAll->setGeometry(place);
    const ChannelListRebuild rebuild = channelListRebuild(m_listRangeFirst, m_listRangeLast, m_listSecondary,
                                                          source.firstMass, source.lastMass, source.secondary,
                                                          doc_.ListRefresh != 0);
    if (rebuild.rebuild) {
        applyChannelListResets(rebuild, app().trendGraphColorSlots, checks);
        const QSignalBlocker quiet(m_listAll);
        m_listAll->clear();
        setColumns(m_listAll, 65);
        for (const ChannelListRow& r : allChannelRows(source)) {
            QTreeWidgetItem* item = rowItem(r);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, checks[size_t(r.flag)] ? Qt::Checked : Qt::Unchecked);
            m_listAll->addTopLevelItem(item);
        }
        m_listRangeFirst = source.firstMass;
        m_listRangeLast = source.lastMass;
        m_listSecondary = source.secondary;
    }
    m_listAll->setVisible(m_showSelList != 1);

    m_listSelected->setGeometry(place);
    if (!m_selListReady) {
        setColumns(m_listSelected, 60);
        m_selListReady = 1;
    }
    bool changed = doc_.ListRefresh != 0;
    for (size_t i = 0; i < checks.size(); ++i) {
        if (m_checkSnapshot[i] != checks[i]) {
            m_checkSnapshot[i] = checks[i];
            changed = true;
        }
    }
    if (changed)
        m_selListChanged = 1;
    if (m_selListChanged) {
        const QSignalBlocker quiet(m_listSelected);
        m_listSelected->clear();
        m_selListSlot.fill(0);
        const std::vector<ChannelListRow> rows = tickedChannelRows(source, checks);
        for (size_t i = 0; i < rows.size() && i < m_selListSlot.size(); ++i) {
            m_listSelected->addTopLevelItem(rowItem(rows[i]));
            m_selListSlot[i] = rows[i].slot;
        }
        m_selListChanged = 0;
    }
    m_listSelected->setVisible(m_showSelList == 1);
}

void CPendrixZTXView::OnItemChangedAllList(int row, int newCheck)
{
    QTreeWidgetItem* item = m_listAll->topLevelItem(row);
    if (!item || closing_)
        return;
    const QPointer<CPendrixZTXView> self(this);
    if (newCheck >= 0) {
        const int flag = item->data(0, kRowFlagRole).toInt();
        if (flag >= 0 && flag < kChannelListFlags)
            doc_.ChannelListChecks[size_t(flag)] = newCheck ? 1 : 0;
        const int mass = item->data(0, kRowMassRole).toInt();
        if (mass > 0 && row < int(doc_.ChannelListRowMass.size()))
            doc_.ChannelListRowMass[size_t(row)] = mass;
        UpdateAllViews();
        if (!self)
            return;
    }
    const bool sameList = m_listRangeFirst == doc_.Recipe.scanFirstMass &&
                          m_listRangeLast == doc_.Recipe.scanLastMass && m_listSecondary == doc_.ScanSecondarySignal();
    if (sameList && row != m_listAllSel) {
        doc_.cursorScan = doc_.Recipe.scanFirstMass + row;
        m_listAllSel = row;
        RefreshScanGraph();
    }
}

void CPendrixZTXView::OnItemChangedSelList(int row)
{
    if (closing_ || m_selListChanged == 1 || row == m_listSelSel || row < 0 || row >= int(m_selListSlot.size()))
        return;
    doc_.cursorScan = m_selListSlot[size_t(row)];
    m_listSelSel = row;
    RefreshScanGraph();
}

void CPendrixZTXView::OnColumnClickAllList()
{
    m_showSelList = 1;
    UpdateAllViews();
}

void CPendrixZTXView::OnColumnClickSelList()
{
    m_showSelList = 0;
    UpdateAllViews();
}

void CPendrixZTXView::setAllListCheck(int flag, bool ticked)
{
    const QSignalBlocker quiet(m_listAll);
    for (int i = 0; i < m_listAll->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_listAll->topLevelItem(i);
        if (item->data(0, kRowFlagRole).toInt() == flag)
            item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

bool CPendrixZTXView::editChannelLine(int slot, int flag, const QString& caption)
{
    if (slot < 1 || slot > kTrendColorSlots || flag < 0 || flag >= kChannelListFlags)
        return false;
    TrendGraphColorSlots& colourSlots = app().trendGraphColorSlots;
    CDlgScanTrendSetLine dialog(this);
    dialog.m_lineTitle = caption;
    dialog.m_lineColor = toQColor(colourSlots.color[size_t(slot)]);
    dialog.m_lineBold = colourSlots.bold[size_t(slot)];
    for (size_t i = 0; i < dialog.m_customColors.size() && i < app().colorTable.user.size(); ++i)
        dialog.m_customColors[i] = toQColor(app().colorTable.user[i]);
    dialog.OnInitDialog();
    const QPointer<CPendrixZTXView> self(this);
    const int result = runDialog(dialog);
    if (!self || result != QDialog::Accepted)
        return false;
    const bool removed = dialog.m_deleteLine != 0;
    if (removed) {
        doc_.ChannelListChecks[size_t(flag)] = 0;
        setAllListCheck(flag, false);
    }
    colourSlots.color[size_t(slot)] = toColorRef(dialog.m_lineColor);
    colourSlots.bold[size_t(slot)] = dialog.m_lineBold;
    doc_.LastColourSlot = slot;
    UpdateAllViews();
    return removed;
}

void CPendrixZTXView::OnDblClkAllList(int row)
{
    QTreeWidgetItem* item = row >= 0 ? m_listAll->topLevelItem(row) : nullptr;
    if (!item || closing_)
        return;
    const int flag = item->data(0, kRowFlagRole).toInt();
    if (flag < 0 || flag >= kChannelListFlags || !doc_.ChannelListChecks[size_t(flag)])
        return;
    const int slot = item->data(0, kRowSlotRole).toInt();
    for (const ChannelListRow& r : allChannelRows(channelListSource(doc_)))
        if (r.flag == flag) {
            editChannelLine(slot, flag, r.title);
            return;
        }
}

void CPendrixZTXView::OnDblClkSelList(int row)
{
    if (row < 0 || row >= m_listSelected->topLevelItemCount() || closing_)
        return;
    QTreeWidgetItem* item = m_listSelected->topLevelItem(row);
    doc_.cursorScan = m_selListSlot[size_t(row)];
    const int slot = item->data(0, kRowSlotRole).toInt();
    const int flag = item->data(0, kRowFlagRole).toInt();
    QString caption;
    for (const ChannelListRow& r : allChannelRows(channelListSource(doc_)))
        if (r.flag == flag)
            caption = r.title;
    const QPointer<CPendrixZTXView> self(this);
    editChannelLine(slot, flag, caption);
    if (self)
        RefreshScanGraph();
}

int CPendrixZTXView::runDialog(QDialog& dialog)
{
    return runModal ? runModal(dialog) : dialog.exec();
}

} // namespace ztx
