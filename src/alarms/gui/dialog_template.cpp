#include "alarms/gui/dialog_template.h"

#include "platform/gui/dialog_units.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace ztx {

QFont terminalFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    return font;
}

void setTemplate(QDialog* dialog, int width, int height, const QString& caption, const QFont& font)
{
    dialog->setFont(font);
    dialog->setFixedSize(dlu(width, height));
    dialog->setWindowTitle(caption);
}

QPoint centredOver(const QRect& owner, const QSize& own)
{
    return QPoint((owner.left() + owner.left() + owner.width()) / 2 - own.width() / 2,
                  (owner.top() + owner.top() + owner.height()) / 2 - own.height() / 2);
}

void centreOver(QWidget* window, const QWidget* owner)
{
    if (owner)
        window->move(centredOver(owner->window()->frameGeometry(), window->frameGeometry().size()));
}

QLabel* addStatic(QWidget* parent, int id, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    if (id != 0)
        label->setObjectName(QStringLiteral("id_%1").arg(id));
    label->setGeometry(dluRect(x, y, w, h));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* addButton(QWidget* parent, int id, const QString& text, int x, int y, int w, int h, bool isDefault)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("id_%1").arg(id));
    button->setGeometry(dluRect(x, y, w, h));
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    return button;
}

} // namespace ztx
