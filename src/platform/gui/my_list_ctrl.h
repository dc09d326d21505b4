// `CMyListCtrl`: a report list whose cells the operator edits in place. A
// click on a cell opens `CInPlaceEdit` over it; Enter or leaving the edit
// stores the text, Esc cancels. Mode 0 takes 1 to 7 characters, mode 1 up
// to 16 (empty allowed). A text with a double-byte character (and, in mode
// 0, an empty one) is refused with a beep and edited again; cancelling that
// re-edit puts the last accepted text back, so a refused text never stays.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

namespace ztx {

class CMyListCtrl;

class CInPlaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    CInPlaceEdit(CMyListCtrl* list, int row, int column, const QString& text, int mode);

    int row() const { return row_; }
    int column() const { return column_; }
    bool cancelled() const { return cancelled_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finish();

    QPointer<CMyListCtrl> list_;
    int row_;
    int column_;
    int mode_;
    bool cancelled_ = false;
    bool finished_ = false;
};

class CMyListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);

    int mode = 0;

    // The row under a point of the viewport, -1 for none; the column through `column`.
    int HitTestCell(const QPoint& point, int* column) const;
    // Opens the in-place edit over a cell; nullptr when the cell cannot be edited.
    CInPlaceEdit* EditSubItem(int row, int column);
    // What the edit hands back when it ends (LVN_ENDLABELEDIT).
    void OnEndLabelEdit(int row, int column, const QString& text, bool cancelled);

    CInPlaceEdit* openEdit() const { return edit_; }
    bool entryRefused() const { return refused_; }
    // A refused text: empty in mode 0, or with a code page 932 lead byte.
    bool refuses(const QString& text) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<CInPlaceEdit> edit_;
    int editRow_ = 0;
    int editColumn_ = 1;
    bool refused_ = false;
    QString accepted_; // the cell's text before a refused entry
};

} // namespace ztx
