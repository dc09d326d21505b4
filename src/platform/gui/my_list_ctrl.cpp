#include "platform/gui/my_list_ctrl.h"

#include "platform/codepage.h"
#include "platform/gui/beep.h"
#include "platform/gui/grid_line_delegate.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace ztx {

namespace {

bool hasLeadByte(const QString& text)
{
    return hasCp932LeadByte(toCp932(text));
}

} // namespace

CInPlaceEdit::CInPlaceEdit(CMyListCtrl* list, int row, int column, const QString& text, int mode)
    : QLineEdit(list->viewport()), list_(list), row_(row), column_(column), mode_(mode)
{
    setFont(list->font());
    setMaxLength(mode == 1 ? 16 : 7);
    setText(text);
    setFrame(true);
}

bool CInPlaceEdit::event(QEvent* event)
{
    // Enter, Esc, Delete and every Ctrl key belong to the edit while it is
    // open: no default button, dialog shortcut or menu accelerator takes them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            event->accept();
            return true;
        default:
            if (key->modifiers() & Qt::ControlModifier) {
                event->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelled_ = true;
        finish();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((mode_ == 1 || !text().isEmpty()) && !hasLeadByte(text()))
            finish();
        else
            Beep(750, 200);
        return;
    default:
        QLineEdit::keyPressEvent(event);
        // Widen the edit while its text no longer fits.
        const int needed = QFontMetrics(font()).horizontalAdvance(text()) + 5;
        if (needed > width() && list_)
            setFixedWidth(std::min(needed, list_->viewport()->width() - x()));
    }
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    finish();
}

void CInPlaceEdit::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (list_) {
        list_->setFocus();
        list_->OnEndLabelEdit(row_, column_, text(), cancelled_);
    }
    hide();
    deleteLater();
}

CMyListCtrl::CMyListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id_1000"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridLineDelegate(this));
    // Columns may be made as narrow as the operator likes; one narrower
    // than 5 pixels is simply not edited.
    header()->setMinimumSectionSize(1);
}

int CMyListCtrl::HitTestCell(const QPoint& point, int* column) const
{
    // The visible rows are tried in turn, and a row's cells from the left by
    // their widths; a cell's right edge still belongs to it.
    const QModelIndex topIndex = indexAt(QPoint(0, 0));
    if (!topIndex.isValid())
        return -1;
    const int height = std::max(1, rowHeight(topIndex));
    const int perPage = viewport()->height() / height;
    const int last = std::min(topLevelItemCount() - 1, topIndex.row() + perPage);
    for (int row = topIndex.row(); row <= last; ++row) {
        const QRect rect = visualItemRect(topLevelItem(row));
        if (point.y() < rect.top() || point.y() > rect.bottom())
            continue;
        int left = -horizontalOffset();
        for (int c = 0; c < header()->count(); ++c) {
            const int logical = header()->logicalIndex(c);
            const int width = columnWidth(logical);
            if (point.x() >= left && point.x() <= left + width) {
                if (column)
                    *column = logical;
                return row;
            }
            left += width;
        }
        return -1;
    }
    return -1;
}

bool CMyListCtrl::refuses(const QString& text) const { return (mode == 0 && text.isEmpty()) || hasLeadByte(text); }

CInPlaceEdit* CMyListCtrl::EditSubItem(int row, int column)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount() || columnWidth(column) < 5)
        return nullptr;
    scrollToItem(item);
    const QRect cell = visualItemRect(item);
    int left = header()->sectionViewportPosition(column);
    if (left < 0 || left > viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
        left = header()->sectionViewportPosition(column);
    }
    const int x = left + 4;
    const int right = std::min(viewport()->width(), x + columnWidth(column) - 3);
    if (edit_)
        edit_->deleteLater();
    auto* edit = new CInPlaceEdit(this, row, column, item->text(column), mode);
    edit->setGeometry(x, cell.top(), std::max(10, right - x), cell.height());
    // The edit aligns its text as the column's header does.
    const Qt::Alignment columnAlign = Qt::Alignment(headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
    edit->setAlignment((columnAlign ? columnAlign : Qt::AlignLeft) | Qt::AlignVCenter);
    edit->show();
    edit->setFocus();
    edit->selectAll();
    edit_ = edit;
    return edit;
}

void CMyListCtrl::OnEndLabelEdit(int row, int column, const QString& text, bool cancelled)
{
    // The edit that ends is the open one; a refusal opens the next.
    edit_ = nullptr;
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    if (cancelled) {
        // Cancelling the re-edit of a refused entry restores what was there
        // before it, so the refused text does not stay in the cell.
        if (refused_)
            item->setText(column, accepted_);
        refused_ = false;
        return;
    }
    if (!refused_)
        accepted_ = item->text(column);
    item->setText(column, text);
    if (refuses(text)) {
        Beep(750, 200);
        refused_ = true;
        EditSubItem(row, column);
        return;
    }
    refused_ = false;
}

void CMyListCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    if (refused_)
        return;
    int column = 0;
    const int row = HitTestCell(event->position().toPoint(), &column);
    if (row < 0)
        return;
    if (column == 0)
        column = 1;
    if (mode == 1) {
        if (column == 2)
            column = 3;
        else if (column == 6)
            column = 5;
    }
    editRow_ = row;
    editColumn_ = column;
    EditSubItem(row, column);
}

void CMyListCtrl::scrollContentsBy(int dx, int dy)
{
    if (!hasFocus())
        setFocus();
    QTreeWidget::scrollContentsBy(dx, dy);
}

} // namespace ztx
