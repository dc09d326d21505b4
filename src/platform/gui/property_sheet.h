// A sheet of pages behind a row of tabs, with OK, Cancel and Apply, as the
// system's property sheets behave:
//  - a page's controls are made, and its OnInitDialog runs, when the page is
//    first shown; the start page is shown at opening, so it is always made;
//  - leaving a page for another tab (a click, the tab bar's arrow keys,
//    Ctrl+Tab or Ctrl+Shift+Tab) runs its OnKillActive (its exchange with
//    checks); while that fails the page stays;
//  - OK runs the active page's OnKillActive (a failure keeps the sheet open
//    on it), then OnOK on every page that has been made, in page order, and
//    ends the sheet with IDOK; a page never shown is never touched;
//  - Cancel, Esc and the close box end it with IDCANCEL and run nothing;
//  - a page marked modified (SetModified) enables Apply, which runs the
//    sheet's OnApplyNow; when that succeeds every page's mark is cleared.
//    A sheet whose pages never mark themselves keeps Apply disabled.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <vector>

class QAbstractButton;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ztx {

class PropertySheet;

// A radio group exchanged by index in group order: the checked button's
// index, or `held` (the page's value as it stands) when none is checked.
int radioGroupIndex(const std::vector<QAbstractButton*>& group, int held);
// Checks the button of `index`; an index outside the group checks none.
void checkRadioGroup(const std::vector<QAbstractButton*>& group, int index);

class PropertyPage : public QWidget
{
    Q_OBJECT
public:
    // `caption` is the tab text.
    explicit PropertyPage(const QString& caption);

    QString caption() const { return caption_; }
    // Whether the sheet has made the page (it has been shown).
    bool created() const { return created_; }

    // Makes the page's controls; runs once, when the page is first shown,
    // before OnInitDialog.
    virtual void CreateControls() {}
    // Fills the made controls from the page's fields.
    virtual void OnInitDialog() {}
    // The exchange from the controls with its checks; false keeps the page
    // (the page has shown why).
    virtual bool OnKillActive() { return true; }
    // The sheet's OK, after the active page's exchange succeeded.
    virtual void OnOK() {}
    // Each time the page comes to the front of the shown sheet: first show,
    // a tab change, a failed Apply bringing it forward.
    virtual void OnSetActive() {}

    // Marks the page changed (or not); the sheet's Apply is enabled while
    // any page is marked.
    void SetModified(bool modified = true);
    bool isModified() const { return modified_; }
    PropertySheet* sheet() const { return sheet_; }

private:
    friend class PropertySheet;
    QString caption_;
    bool created_ = false;
    bool modified_ = false;
    QPointer<PropertySheet> sheet_;
};

class PropertySheet : public QDialog
{
    Q_OBJECT
public:
    // The mfc-like ids of the sheet's own buttons.
    static constexpr int kApplyId = 12321;

    PropertySheet(const QString& caption, QWidget* parent, int startPage);
    ~PropertySheet() override;

    // The sheet shows the page but does not own it: the caller keeps it, as
    // the opener keeps its pages on its own stack.
    void AddPage(PropertyPage* page);
    // The same with its own tab text in place of the page's caption.
    void AddPage(PropertyPage* page, const QString& title);
    int GetPageCount() const { return int(pages_.size()); }
    PropertyPage* GetPage(int index) const { return pages_[size_t(index)]; }
    int GetActiveIndex() const { return active_; }
    // Moves to another page as a tab click does: false when the active page
    // refuses to be left.
    bool SetActivePage(int index);
    // The page's index, or -1 for a page the sheet does not show.
    int indexOfPage(const PropertyPage* page) const;
    // Makes the page's controls and runs its OnInitDialog without showing
    // it (nothing when it is made already).
    void makePage(int index);
    // Brings the page to the front without running the active page's
    // OnKillActive: where a sheet shows the page whose exchange failed.
    void bringToFront(int index);

    // Shows the sheet modally; IDOK or IDCANCEL.
    int DoModal();

    QTabBar* tabBar() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }

    // The OK button.
    void OnOK();
    // The Apply button: OnApplyNow, then, when it stored, every page's
    // mark cleared.
    void OnApply();
    // Cancel, Esc and the close box.
    void reject() override;

protected:
    // Runs once as the sheet is first shown, before its start page.
    virtual void OnInitDialog() {}
    // What Apply stores; false keeps the marks (a page refused its values).
    // The sheet itself stores nothing.
    virtual bool OnApplyNow() { return true; }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class PropertyPage;
    void showPage(int index);
    void onTabChanged(int index);
    void updateApply();

    std::vector<QPointer<PropertyPage>> pages_;
    int startPage_ = 0;
    int active_ = -1;
    bool changingTab_ = false;
    bool initialised_ = false;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace ztx
