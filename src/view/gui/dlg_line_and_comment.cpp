#include "view/gui/dlg_line_and_comment.h"

#include "platform/gui/choose_color.h"

#include "platform/gui/dialog_units.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace ztx {

namespace {

QPushButton* button(QWidget* parent, const QString& text, int id, QRect r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("id_%1").arg(id));
    b->setGeometry(r);
    return b;
}

} // namespace

// ---------------------------------------------------------------- comment

CDlgCmntInput::CDlgCmntInput(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("id_180"));
    setWindowTitle(QStringLiteral("Comment"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(dlu(187, 77));
    edit_->setObjectName(QStringLiteral("id_1153"));
    edit_->setGeometry(dluRect(14, 13, 159, 16));
    // The edit takes no more than the file's comment field holds.
    edit_->setMaxLength(kMaxChars);
    auto* hint = new QLabel(QStringLiteral("Please input within 52 characters."), this);
    hint->setGeometry(dluRect(14, 33, 159, 10));
    QPushButton* ok = button(this, QStringLiteral("OK"), 1, dluRect(38, 52, 50, 14));
    ok->setDefault(true);
    QPushButton* cancel = button(this, QStringLiteral("Cancel"), 2, dluRect(100, 52, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCmntInput::showValues()
{
    edit_->setText(m_commentText.left(kMaxChars));
}

void CDlgCmntInput::accept()
{
    m_commentText = edit_->text();
    QDialog::accept();
}

// ---------------------------------------------------------------- set line

CDlgScanTrendSetLine::CDlgScanTrendSetLine(QWidget* parent) : QDialog(parent), bold_(new QCheckBox(this))
{
    setObjectName(QStringLiteral("id_390"));
    // A caption without a system menu: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("MS UI Gothic"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(dlu(144, 67));
    auto* color = new QLabel(QStringLiteral("Color"), this);
    color->move(dluX(18), dluY(6));
    auto* bold = new QLabel(QStringLiteral("Bold"), this);
    bold->move(dluX(84), dluY(6));
    bold_->setObjectName(QStringLiteral("id_2548"));
    bold_->setGeometry(dluRect(84, 18, 37, 14));
    connect(bold_, &QCheckBox::clicked, this, [this] { OnBold(); });
    QPushButton* del = button(this, QStringLiteral("Delete"), 1029, dluRect(12, 42, 36, 12));
    QPushButton* cancel = button(this, QStringLiteral("Cancel"), 2, dluRect(54, 42, 36, 12));
    QPushButton* ok = button(this, QStringLiteral("OK"), 1, dluRect(96, 42, 36, 12));
    ok->setDefault(true);
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_swatchRect = QRect(QPoint(40, 40), QPoint(80, 60));
}

void CDlgScanTrendSetLine::OnInitDialog()
{
    m_lineTitle.truncate(31);
    setWindowTitle(m_lineTitle);
    m_deleteLine = 0;
    bold_->setChecked(m_lineBold != 0);
    initialColor_ = m_lineColor;
    initialCustom_ = m_customColors;
    initialBold_ = m_lineBold;
}

void CDlgScanTrendSetLine::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Left 40, top 40, right 80, bottom 60: the right and bottom edges are
    // the rectangle's outside, as the fill rules have it.
    m_swatchRect = QRect(QPoint(40, 40), QPoint(80, 60));
    GdiPainter p(this);
    const QRect r = gdiRect(40, 40, 80, 60);
    p.fillRect(r, m_lineColor);
    p.sunkenEdge(r);
}

void CDlgScanTrendSetLine::mouseDoubleClickEvent(QMouseEvent* event)
{
    OnLButtonDblClk(event->position().toPoint());
    QDialog::mouseDoubleClickEvent(event);
}

void CDlgScanTrendSetLine::OnLButtonDblClk(const QPoint& p)
{
    // Inside with its edges: left 40 to right 80, top 40 to bottom 60.
    if (p.x() < 40 || p.x() > 80 || p.y() < 40 || p.y() > 60)
        return;
    // The operator may edit the custom colours too; they come back on OK.
    if (const std::optional<QColor> chosen = ChooseColor(this, m_lineColor, m_customColors))
        m_lineColor = *chosen;
    update();
}

void CDlgScanTrendSetLine::OnBold()
{
    m_lineBold = bold_->isChecked() ? 1 : 0;
}

void CDlgScanTrendSetLine::OnDelete()
{
    const int answer = ztx::MessageBox(QStringLiteral("Delete from trend graph? [%1]").arg(m_lineTitle),
                                       MB_YESNO | MB_ICONQUESTION, QString());
    if (answer != IDYES)
        return;
    m_deleteLine = 1;
    QDialog::accept();
}

void CDlgScanTrendSetLine::reject()
{
    // Cancel hands nothing back: the members are what the caller put in.
    m_lineColor = initialColor_;
    m_customColors = initialCustom_;
    m_lineBold = initialBold_;
    m_deleteLine = 0;
    QDialog::reject();
}

} // namespace ztx
