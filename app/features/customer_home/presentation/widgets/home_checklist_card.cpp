/*
 * Shows setup steps as a card with a title, a "done/all" counter, a progress bar and one row per
 * step. rows() derives the steps from the loaded state, and both shows() and rebuild() use it, so
 * the card's visibility, counter, bar and rows follow the same list. New args and a language
 * change both end in rebuild(), which replaces the rows instead of updating them. Taps call back
 * through the args or push a route. The card does not tick a step itself: a row turns done when
 * args with a changed state come in.
 */
#include "home_checklist_card.h"

#include "checklist_row.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_icon_button.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kChecklistBarHeight = 4;
constexpr int kChecklistCardPadding = Spacing::s14;

// The progress bar: a pill of the subtle fill with the done share in the primary.
class ChecklistProgressBar final : public KitWidget
{
public:
    explicit ChecklistProgressBar(QWidget *parent)
        : KitWidget(parent)
    {
        setFixedHeight(kChecklistBarHeight);
        setAccessibleName({});
    }
    void setValue(qreal value)
    {
        // Clamped so that the fill cannot run past the track.
        m_value = std::clamp<qreal>(value, 0, 1);
        update();
    }
    qreal value() const { return m_value; }
    // The counter gives the same progress as text, so the bar offers screen readers neither a role
    // nor a name.
    QAccessible::Role accessibleRole() const override { return QAccessible::NoRole; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &colors = theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = height() / 2.0;
        painter.setBrush(colors.surfaceSubtle);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // With nothing done only the track is drawn. Otherwise the fill takes its share of the
        // width: 0.5 on a 300 px bar covers 150.
        if (m_value <= 0)
            return;
        painter.setBrush(colors.primaryOnSurface);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_value, height()), radius, radius);
    }

private:
    qreal m_value = 0;
};

// The "done/all" counter, on one line whatever the width it is offered.
class ChecklistCounter final : public KitWidget
{
public:
    explicit ChecklistCounter(QWidget *parent)
        : KitWidget(parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }
    const QString &text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(fontOf(style()));
        // A glyph's ink may reach slightly past its advance, so 2 px are added.
        return {metrics.horizontalAdvance(m_text) + 2, metrics.height()};
    }
    // The same as the hint, so in a narrow header the title gives way and not the counter.
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TextStyle text = style();
        painter.setFont(fontOf(text));
        painter.setPen(text.color);
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, m_text);
    }
    void appearanceChanged() override
    {
        updateGeometry();
        update();
    }

private:
    TextStyle style() const { return smSemibold(theme().textSecondary); }

    QString m_text;
};

}  // namespace

// Returns the steps in display order: four at all times and two more while a dealer covers the
// address. The list is therefore never empty, which the division in rebuild() relies on. The
// address step also counts as done when there are usable coordinates but no saved address.
std::vector<HomeChecklistCard::Row> HomeChecklistCard::rows(const HomeChecklistLoaded &state,
                                                            bool hasUsableCoordinates,
                                                            bool dealerCovers)
{
    std::vector<Row> rows = {
        {Step::addName, state.hasName},
        {Step::saveAddress, state.hasAddress || hasUsableCoordinates},
        {Step::completeProfile, state.hasCompletedProfile},
        {Step::setReminder, state.hasReminder},
    };
    if (dealerCovers) {
        rows.push_back({Step::viewMerchant, state.hasViewedMerchant});
        rows.push_back({Step::firstOrder, state.hasOrderedBefore});
    }
    return rows;
}

// False until the checklist is loaded, after it was dismissed and once each step is done. A
// finished card can come back: when a dealer starts to cover the address, the two added steps may
// still be open.
bool HomeChecklistCard::shows(const HomeChecklistState &state, bool hasUsableCoordinates,
                              bool dealerCovers)
{
    const auto *loaded = state.as<HomeChecklistLoaded>();
    if (!loaded || loaded->dismissed)
        return false;
    const std::vector<Row> all = rows(*loaded, hasUsableCoordinates, dealerCovers);
    return std::any_of(all.begin(), all.end(), [](const Row &row) { return !row.done; });
}

HomeChecklistCard::HomeChecklistCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_title(new KitText({}))
    , m_counter(new ChecklistCounter(this))
    , m_close(nullptr)
    , m_progress(new ChecklistProgressBar(this))
    , m_rowsBox(new QWidget(this))
{
    m_close = new VornaIconButton({.icon = {QStringLiteral("close")},
                                   .iconSize = IconSize::s20,
                                   .color = ColorRole::textSecondary,
                                   .circle = ColorRole::surfaceSubtle,
                                   .circleSize = ControlSize::h48,
                                   .side = ControlSize::h48,
                                   .label = {},
                                   .onTap =
                                       [this] {
                                           // m_args is read at the moment of the tap, so a
                                           // callback replaced through setArgs() takes effect
                                           // without a new button.
                                           if (m_args.onDismiss)
                                               m_args.onDismiss();
                                       }},
                                  this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kChecklistCardPadding, kChecklistCardPadding, kChecklistCardPadding,
                               kChecklistCardPadding);
    column->setSpacing(Spacing::s10);
    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s8);
    header->addWidget(m_title, 1);
    header->addWidget(m_counter, 0, Qt::AlignVCenter);
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(m_progress);
    auto *rowsLayout = new QVBoxLayout(m_rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    column->addWidget(m_rowsBox);
    // Comes last because it fills the title, counter, button and bar and adds rows to the layout
    // just installed on m_rowsBox.
    rebuild();
}

void HomeChecklistCard::setArgs(Args args)
{
    m_args = std::move(args);
    rebuild();
}

QString HomeChecklistCard::counter() const
{
    // The cast holds because the constructor creates m_counter as a ChecklistCounter, a class
    // known only in this file. The same goes for the bar in progress().
    return static_cast<ChecklistCounter *>(m_counter)->text();
}

qreal HomeChecklistCard::progress() const
{
    return static_cast<ChecklistProgressBar *>(m_progress)->value();
}

QString HomeChecklistCard::labelOf(Step step) const
{
    switch (step) {
    case Step::addName:
        return l10n::checklistAddName(this);
    case Step::saveAddress:
        return l10n::checklistSaveAddress(this);
    case Step::completeProfile:
        return l10n::checklistCompleteProfile(this);
    case Step::setReminder:
        return l10n::checklistSetReminder(this);
    case Step::viewMerchant:
        return l10n::checklistViewMerchant(this);
    case Step::firstOrder:
        return l10n::checklistFirstOrder(this);
    }
    return {};
}

// Gives the tap action for a step. The name and the profile steps open the same page. The merchant
// step hands out the callback held at this moment, which stays current because setArgs() builds
// the rows anew. The first order gets an empty function, so its row has nothing to run.
std::function<void()> HomeChecklistCard::actionFor(Step step)
{
    switch (step) {
    case Step::addName:
    case Step::completeProfile:
        return [this] { launch(pushThenReload(kProfileRoute)); };
    case Step::saveAddress:
        return [this] { launch(pushThenReload(kSavedAddressesRoute)); };
    case Step::setReminder:
        return [this] { launch(openReminder()); };
    case Step::viewMerchant:
        return m_args.onViewMerchant;
    case Step::firstOrder:
        return {};
    }
    return {};
}

void HomeChecklistCard::rebuild()
{
    // Set here and not in the constructor, so that a language change renews the title along with
    // the rows.
    m_title->setArgs({.text = l10n::newInVorna(this),
                      .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}});
    const std::vector<Row> all =
        rows(m_args.state, m_args.hasUsableCoordinates, m_args.dealerCovers);
    const auto done =
        std::count_if(all.begin(), all.end(), [](const Row &row) { return row.done; });
    // With 3 of 6 steps done the counter reads "3/6", in the digits of the locale, and the bar is
    // set to 0.5.
    static_cast<ChecklistCounter *>(m_counter)->setText(formatDigitsBasedOnLocale(
        this, QString::number(done) + u'/' + QString::number(all.size())));
    m_close->setLabel(l10n::close(this));
    static_cast<ChecklistProgressBar *>(m_progress)->setValue(qreal(done) / qreal(all.size()));
    // Deleting a row also removes it from the layout of m_rowsBox, so the new rows start from an
    // empty one and keep the order of the list.
    for (ChecklistRow *row : m_rowWidgets)
        delete row;
    m_rowWidgets.clear();
    for (const Row &row : all) {
        auto *widget =
            new ChecklistRow(labelOf(row.step), row.done, actionFor(row.step), m_rowsBox);
        m_rowsBox->layout()->addWidget(widget);
        m_rowWidgets.push_back(widget);
    }
}

// Opens a page and asks for a reload once the awaited push completes, so that a step finished on
// that page can be counted. Without a navigator nothing opens and no reload is requested.
QCoro::Task<void> HomeChecklistCard::pushThenReload(RouteRequest request)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
    // Read after the wait, so a callback that setArgs() brought in meanwhile is the one called.
    if (m_args.onReload)
        m_args.onReload();
}

// Unlike pushThenReload(), it requests no reload afterwards: the step is reported through
// onReminderSeen before the page opens, and even when there is no navigator to open it.
QCoro::Task<void> HomeChecklistCard::openReminder()
{
    const Owner owner(this);
    // Ticked at once, before anything changes on the reminder page.
    if (m_args.onReminderSeen)
        m_args.onReminderSeen();
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kReminderRoute));
}

void HomeChecklistCard::changeEvent(QEvent *event)
{
    // The title, counter, close label and row labels are all looked up in rebuild(), so running it
    // again translates the whole card.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

void HomeChecklistCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // The inset of half the pen's width keeps the 1 px border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::r16,
                            Radius::r16);
}

}  // namespace vorna
