/*
 * Lays out a page header by hand: back button, title and actions, without a Qt layout. Changes of
 * title, actions, size or appearance lead to placeChildren(), which gives the title the width left
 * between the buttons and raises the bar's minimum height when the title wraps. Whether the back
 * button is visible is decided on show, from the navigator found above the bar.
 */
#include "vorna_app_bar.h"

#include "app_bar_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"
#include "vorna_icon_button.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kBarHeight = 56;
// The margin at an end of the bar: 16 where the title meets it, 4 where a button does.
constexpr int kBarEdge = 16;
constexpr int kBarBackEdge = 4;

TextStyle titleStyle(const VornaTheme &theme)
{
    TextStyle style = xlSemibold(theme.accent);
    style.size = 20;
    style.weight = 700;
    style.height = 1.3;
    return style;
}

}  // namespace

VornaAppBar::VornaAppBar(QString title, QWidget *parent)
    : KitWidget(parent)
    , m_back(new AppBarButton(
          VornaIcon{QStringLiteral("arrow_back")},
          [this] {
              if (VornaNavigator *navigator = VornaNavigator::of(this))
                  navigator->back();
          },
          this))
    , m_title(new KitText({.text = std::move(title), .style = titleStyle}, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_title->text());
    // Hidden until showEvent has asked the navigator, so a bar on a first page does not keep room
    // for it.
    m_back->hide();
}

VornaAppBar::VornaAppBar(TextKey title, QWidget *parent)
    : VornaAppBar(QString(), parent)
{
    // The bar is already built with an empty title; if the key cannot be read yet, that stays
    // until the next reading.
    m_titleKey = std::move(title);
    readTextKeys();
}

void VornaAppBar::setTitle(const QString &title)
{
    m_titleKey = {};
    showTitle(title);
}

void VornaAppBar::readTextKeys()
{
    if (const std::optional<QString> title = m_titleKey.read(this);
        title && *title != m_title->text())
        showTitle(*title);
}

void VornaAppBar::showTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
    // A title of more lines than before makes the bar taller at once.
    placeChildren();
}

void VornaAppBar::addAction(QWidget *action)
{
    // A new child of a shown bar stays hidden unless shown: only one hidden on purpose does.
    const bool hidden = action->isHidden() && action->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Changing the parent hides a widget, which is why its state is read before this and restored
    // after it.
    action->setParent(this);
    // The icon's colour is then made readable on the bar's primary fill instead of on the theme's
    // surfaces.
    if (auto *icon = qobject_cast<VornaIconButton *>(action))
        icon->setGround(ColorRole::primary);
    action->setVisible(!hidden);
    // Installed after the visibility is set, so that change does not place the children before the
    // action is in m_actions; the call below does it once.
    action->installEventFilter(this);
    m_actions.push_back(action);
    placeChildren();
}

bool VornaAppBar::eventFilter(QObject *watched, QEvent *event)
{
    // An action shown or hidden moves the title's end.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        placeChildren();
    return KitWidget::eventFilter(watched, event);
}

QString VornaAppBar::title() const
{
    return m_title->text();
}

QSize VornaAppBar::sizeHint() const
{
    const int titleHeight = qCeil(titleStyle(theme()).lineHeight(textScale()));
    const int buttonHeight = m_back->sizeHint().height();
    // The 8 leaves 4 px above and below the taller of title and button: a 48 px button fits the
    // usual 56, a 60 px one makes the bar 68.
    return {320, qMax(qCeil(kBarHeight), qMax(titleHeight, buttonHeight) + 8)};
}

void VornaAppBar::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // Shown once the page is on its navigator's stack, unless the page blocks the back.
    const VornaNavigator *navigator = VornaNavigator::of(this);
    m_back->setVisible(navigator && navigator->canPop() &&
                       !VornaNavigator::blocksBack(navigator->currentPage()));
    m_back->setAccessibleName(l10n::back(this));
    placeChildren();
}

void VornaAppBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_back->setAccessibleName(l10n::back(this));
    KitWidget::changeEvent(event);
}

void VornaAppBar::placeChildren()
{
    int left = kBarEdge;
    // isVisibleTo also holds while the bar itself is hidden, so the children can be placed before
    // it is shown.
    if (m_back->isVisibleTo(this)) {
        const QSize button = m_back->sizeHint();
        m_back->setGeometry(kBarBackEdge, (height() - button.height()) / 2, button.width(),
                            button.height());
        left = kBarBackEdge + button.width() + 4;
    }
    int right = width() - kBarEdge;
    // Placed from the right end backwards, so the action added last stands outermost. In a bar 360
    // wide with two 48 px actions, right starts at 344, moves to 356 for the last one, and the
    // actions begin at 308 and 260.
    for (auto action = m_actions.rbegin(); action != m_actions.rend(); ++action) {
        if (!(*action)->isVisibleTo(this))
            continue;
        const QSize size = (*action)->sizeHint();
        if (right == width() - kBarEdge)
            right = width() - kBarBackEdge;
        right -= size.width();
        (*action)->setGeometry(right, (height() - size.height()) / 2, size.width(), size.height());
    }
    // With a back button 48 wide, left is 56, so the title in that bar gets 260 - 56 = 204. The
    // minimum of 1 keeps the width valid when the buttons fill the bar.
    const int titleWidth = qMax(1, right - left);
    // A word of the title too wide (an order number) is drawn smaller, down to its size at a
    // text scale of 1, rather than cut.
    fitWordsToWidth(*m_title, {.text = m_title->text(), .style = titleStyle}, titleWidth,
                    1 / std::max<qreal>(1, textScale()));
    const int titleHeight = m_title->heightForWidth(titleWidth);
    // A title that wraps beside an action makes the bar taller.
    const int needed = titleHeight + 8;
    // A title 52 high needs 60, more than the usual 56, so the minimum is raised; 0 takes that
    // back once the title fits again.
    setMinimumHeight(needed > sizeHint().height() ? needed : 0);
    m_title->setGeometry(left, (height() - titleHeight) / 2, titleWidth, titleHeight);
}

void VornaAppBar::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // Another text scale changes the title's wrapping and the height it needs.
    placeChildren();
}

void VornaAppBar::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeChildren();
}

void VornaAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), theme().primary);
}

}  // namespace vorna
