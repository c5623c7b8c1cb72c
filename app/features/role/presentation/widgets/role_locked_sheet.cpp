#include "role_locked_sheet.h"

#include "core/frame/icon_label_button.h"
#include "core/frame/kit_glyph.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLockedSheetSide = 20;
constexpr int kLockedSheetTop = 14;
constexpr int kLockedSheetBottom = 24;
constexpr QSize kLockedSheetHandle{40, 4};
constexpr int kLockedSheetLock = 30;
constexpr int kLockedSheetButton = 50;

}  // namespace

RoleLockedSheet::RoleLockedSheet(VornaRole role, QString phone, QWidget *parent)
    : KitWidget(parent)
    , m_role(role)
    , m_title(new KitText({.style =
                               [](const VornaTheme &theme) {
                                   TextStyle style = lgSemibold(theme.textPrimary);
                                   style.weight = 700;
                                   style.height = 1.3;
                                   return style;
                               },
                           .alignment = Qt::AlignHCenter}))
    , m_body(new KitText({.style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = smRegular(theme.textSecondary);
                                  style.size = 13.5;
                                  style.height = 1.5;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter}))
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
{
    // The content scrolls when the window is shorter than it.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(kLockedSheetSide, kLockedSheetTop + kLockedSheetHandle.height() + 16,
                               kLockedSheetSide, kLockedSheetBottom);
    layout->setSpacing(10);
    layout->addWidget(new KitGlyph(VornaIcon{QStringLiteral("lock_outline")}, kLockedSheetLock,
                                   ColorRole::primaryOnSurface),
                      0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    layout->addSpacing(6);
    if (role == VornaRole::agent) {
        m_title->setText(l10n::roleLockedAgentTitle(this));
        m_body->setText(l10n::roleLockedAgentBody(this));
        layout->addWidget(addButton(l10n::contactSupport(this), QStringLiteral("support_agent"),
                                    false, Choice::support));
        finishColumn();
        return;
    }
    m_title->setText(l10n::roleLockedMerchantTitle(this));
    m_body->setText(l10n::roleLockedMerchantPartnerBody(this));
    layout->addWidget(addButton(l10n::partnerWithVorna(this), QStringLiteral("handshake"), false,
                                Choice::partner));
    layout->addWidget(addButton(l10n::chatWithSupportBtn(this), QStringLiteral("support_agent"),
                                true, Choice::support));
    layout->addSpacing(4);
    const QString call =
        phone.isEmpty() ? l10n::partnerCallNoteNoPhone(this) : l10n::partnerCallNote(this, phone);
    m_note = new KitText({.text = call + QLatin1Char(' ') + l10n::partnerSupportNote(this),
                          .style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = xsRegular(theme.textSecondary);
                                  style.size = 12.5;
                                  style.height = 1.45;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter});
    layout->addWidget(m_note);
    finishColumn();
}

void RoleLockedSheet::finishColumn()
{
    m_scroll->setWidget(m_column);
    // setWidget turned it on; the sheet paints.
    m_column->setAutoFillBackground(false);
    m_column->installEventFilter(this);
}

IconLabelButton *RoleLockedSheet::addButton(QString label, QString icon, bool outlined,
                                            Choice choice)
{
    auto *button =
        new IconLabelButton({.label = std::move(label),
                             .icon = VornaIcon{std::move(icon), outlined},
                             .color = outlined ? ColorRole::primaryOnSurface : ColorRole::accent,
                             .outlined = outlined,
                             .minHeight = kLockedSheetButton,
                             .radius = 14},
                            [this, choice] { VornaSheet::pop(this, choice); });
    m_buttons.push_back(button);
    return button;
}

int RoleLockedSheet::heightForWidth(int width) const
{
    int height = 0;
    QLayout *column = m_column->layout();
    const QMargins margins = column->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    for (int index = 0; index < column->count(); ++index) {
        QLayoutItem *item = column->itemAt(index);
        height +=
            item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height();
    }
    return height + column->spacing() * (column->count() - 1) + margins.top() + margins.bottom();
}

bool RoleLockedSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_column && event->type() == QEvent::Resize)
        holdTextHeights();
    return KitWidget::eventFilter(watched, event);
}

void RoleLockedSheet::appearanceChanged()
{
    holdTextHeights();
    KitWidget::appearanceChanged();
}

void RoleLockedSheet::holdTextHeights()
{
    // Wrapped texts keep the height their lines need at the sheet's width.
    QLayout *column = m_column->layout();
    const QMargins margins = column->contentsMargins();
    const int inner = m_column->width() - margins.left() - margins.right();
    for (int index = 0; index < column->count(); ++index) {
        if (QWidget *widget = column->itemAt(index)->widget();
            widget && widget->hasHeightForWidth())
            widget->setMinimumHeight(widget->heightForWidth(inner));
    }
}

QSize RoleLockedSheet::sizeHint() const
{
    const int width = qMax(this->width(), 320);
    return {width, heightForWidth(width)};
}

void RoleLockedSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().border);
    const QRectF handle((width() - kLockedSheetHandle.width()) / 2.0, kLockedSheetTop,
                        kLockedSheetHandle.width(), kLockedSheetHandle.height());
    painter.drawRoundedRect(handle, 2, 2);
}

}  // namespace vorna
