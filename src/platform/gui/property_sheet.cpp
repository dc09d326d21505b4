#include "platform/gui/property_sheet.h"

#include "platform/gui/dialog_font.h"
#include "platform/gui/message_service.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ztx {

PropertyPage::PropertyPage(const QString& caption) : caption_(caption) {}

void PropertyPage::SetModified(bool modified)
{
    modified_ = modified;
    if (sheet_)
        sheet_->updateApply();
}

int radioGroupIndex(const std::vector<QAbstractButton*>& group, int held)
{
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return int(i);
    return held;
}

void checkRadioGroup(const std::vector<QAbstractButton*>& group, int index)
{
    // An exclusive group cannot uncheck its last button: it lets go while
    // the buttons are set.
    QButtonGroup* exclusive = nullptr;
    if (!group.empty() && group.front()->group() && group.front()->group()->exclusive()) {
        exclusive = group.front()->group();
        exclusive->setExclusive(false);
    }
    for (size_t i = 0; i < group.size(); ++i) {
        const bool auto_ = group[i]->autoExclusive();
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(int(i) == index);
        group[i]->setAutoExclusive(auto_);
    }
    if (exclusive)
        exclusive->setExclusive(true);
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), startPage_(startPage)
{
    setWindowTitle(caption);
    setFont(dialogFont());
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabBar;
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    stack_ = new QStackedWidget;
    stack_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    layout->addWidget(tabs_);
    layout->addWidget(stack_);
    layout->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("id_%1").arg(IDOK));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("id_%1").arg(IDCANCEL));
    cancel_->setAutoDefault(false);
    apply_ = new QPushButton(QStringLiteral("&Apply"));
    apply_->setObjectName(QStringLiteral("id_%1").arg(kApplyId));
    apply_->setAutoDefault(false);
    apply_->setEnabled(false);
    for (QPushButton* b : {ok_, cancel_, apply_})
        buttons->addWidget(b);
    layout->addSpacing(7);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { onTabChanged(index); });
}

PropertySheet::~PropertySheet()
{
    // The pages belong to the opener: take them out before the dialog
    // deletes its children.
    for (const QPointer<PropertyPage>& page : pages_)
        if (page) {
            page->sheet_ = nullptr;
            page->setParent(nullptr);
        }
}

void PropertySheet::AddPage(PropertyPage* page)
{
    AddPage(page, page->caption());
}

void PropertySheet::AddPage(PropertyPage* page, const QString& title)
{
    pages_.push_back(page);
    page->sheet_ = this;
    stack_->addWidget(page);
    const QSignalBlocker block(tabs_);
    tabs_->addTab(title);
    tabs_->setCurrentIndex(active_ < 0 ? 0 : active_);
    updateApply();
}

int PropertySheet::indexOfPage(const PropertyPage* page) const
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == page)
            return int(i);
    return -1;
}

void PropertySheet::makePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    PropertyPage* page = pages_[size_t(index)];
    if (page->created_)
        return;
    page->created_ = true;
    page->CreateControls();
    // Controls made while the sheet is already showing are not shown
    // with it; those the page has not hidden itself are shown now.
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    page->OnInitDialog();
}

void PropertySheet::showPage(int index)
{
    makePage(index);
    PropertyPage* page = pages_[size_t(index)];
    active_ = index;
    stack_->setCurrentWidget(page);
    {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    page->OnSetActive();
}

void PropertySheet::bringToFront(int index)
{
    if (index >= 0 && index < GetPageCount())
        showPage(index);
}

void PropertySheet::updateApply()
{
    bool any = false;
    for (const QPointer<PropertyPage>& page : pages_)
        any = any || (page && page->modified_);
    apply_->setEnabled(any);
}

void PropertySheet::OnApply()
{
    if (!OnApplyNow())
        return;
    for (const QPointer<PropertyPage>& page : pages_)
        if (page)
            page->modified_ = false;
    updateApply();
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == active_)
        return true;
    if (active_ >= 0 && !pages_[size_t(active_)]->OnKillActive())
        return false;
    showPage(index);
    return true;
}

void PropertySheet::onTabChanged(int index)
{
    if (changingTab_ || active_ < 0)
        return;
    changingTab_ = true;
    const int shown = active_;
    if (!SetActivePage(index)) {
        // Refused: the tab goes back to the page that stays.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(shown);
    }
    changingTab_ = false;
}

int PropertySheet::DoModal()
{
    return exec();
}

void PropertySheet::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    if (active_ < 0 && !pages_.empty())
        showPage(startPage_ >= 0 && startPage_ < GetPageCount() ? startPage_ : 0);
    QDialog::showEvent(event);
}

bool PropertySheet::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && GetPageCount() > 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
            SetActivePage((active_ + step + GetPageCount()) % GetPageCount());
            return true;
        }
    }
    return QDialog::event(event);
}

void PropertySheet::OnOK()
{
    if (active_ >= 0 && !pages_[size_t(active_)]->OnKillActive())
        return;
    for (const QPointer<PropertyPage>& page : pages_)
        if (page && page->created_)
            page->OnOK();
    done(IDOK);
}

void PropertySheet::reject()
{
    done(IDCANCEL);
}

} // namespace ztx
