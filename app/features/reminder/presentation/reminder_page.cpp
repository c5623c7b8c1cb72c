/*
 * Shows the reminder's settings and applies each edit at once. Four members, read from the store
 * at construction, hold the state, and the widgets are only a view of them. An edit changes its
 * member, then calls showSettings() to refresh the widgets and saveAndSchedule() to store
 * everything and arm the reminder. The custom interval and the time first wait for a sheet in a
 * coroutine and join the same path once a value is confirmed.
 */
#include "reminder_page.h"

#include "reminder_interval.h"
#include "widgets/reminder_days_sheet.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/notifications/reminder_scheduler.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/l10n.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kReminderTimeRadius = 14;

// Pads with a zero on the left: 7 becomes "07", 30 stays "30".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Arms the reminder with its own scheduler, so that it runs to its end after the page goes.
QCoro::Task<void> armReminder(QString body, QString title)
{
    // The scheduler and the two strings, taken by value, live in the coroutine's frame and so last
    // through the suspension.
    ReminderScheduler scheduler;
    co_await scheduler.schedule(body, title);
}

// The time card: the time in large figures beside a clock; a tap opens the picker.
class ReminderTimeCard final : public KitPressable
{
public:
    // The text is a function, asked again at every paint, so after a change of time the card needs
    // only an update().
    ReminderTimeCard(std::function<QString()> text, std::function<void()> onTap)
        : KitPressable(std::move(onTap))
        , m_text(std::move(text))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const TextStyle style =
            TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}(theme());
        // The height follows the text scale; the fixed vertical policy makes the layout keep to
        // it.
        return {200, int(style.lineHeight(textScale())) + 2 * Spacing::s16};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        QPainterPath card;
        // Half a pixel in, so that the 1 pixel border falls on whole pixels and is not cut off at
        // the edge.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kReminderTimeRadius,
                            kReminderTimeRadius);
        painter.fillPath(card, colors.surface);
        painter.setPen(QPen(colors.border, 1));
        painter.drawPath(card);
        const TextStyle style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}(colors);
        painter.setFont(fontOf(style));
        painter.setPen(style.color);
        const QRectF inner = QRectF(rect()).adjusted(Spacing::s16, 0, -Spacing::s16, 0);
        painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, m_text());
        const qreal icon = 24 * textScale();
        paintVornaIcon(painter, QRectF(inner.right() - icon, 0, icon, height()),
                       {.name = QStringLiteral("schedule")}, icon, colors.textSecondary);
        paintFocusRing(painter, rect(), kReminderTimeRadius);
    }

private:
    std::function<QString()> m_text;
};

// Holds the interval's drop-down at the type size and in the colours of the theme in force.
class ReminderIntervalField final : public KitWidget
{
public:
    explicit ReminderIntervalField(QComboBox *box)
        : m_box(box)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box);
        // Focus given to this wrapper goes on to the drop-down.
        setFocusProxy(box);
        // Needs m_box, which is already set here.
        appearanceChanged();
    }

protected:
    void appearanceChanged() override
    {
        const VornaTheme &colors = theme();
        const TextStyle style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}(colors);
        m_box->setFont(fontOf(style));
        m_box->setMinimumHeight(int(style.lineHeight(textScale())) + 2 * Spacing::s12);
        // Starts from the box's own palette, so roles not listed below keep their colours.
        QPalette palette = m_box->palette();
        for (const auto role : {QPalette::Button, QPalette::Base, QPalette::Window})
            palette.setColor(role, colors.surface);
        for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
            palette.setColor(role, colors.textPrimary);
        palette.setColor(QPalette::Highlight, colors.primary);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        m_box->setPalette(palette);
    }
    void showEvent(QShowEvent *event) override
    {
        // Applied again because the constructor runs before the field has a parent, and the theme
        // or text scale may differ by the time it is shown.
        appearanceChanged();
        KitWidget::showEvent(event);
    }

private:
    QComboBox *m_box;
};

}  // namespace

// The stored values are read first, in member order, since the switch is created with m_enabled.
// Widgets made here without a parent get one when their layout is installed in the page.
ReminderPage::ReminderPage(QWidget *parent)
    : QWidget(parent)
    , m_enabled(GetSetStorage().getReminderEnabled())
    , m_intervalDays(GetSetStorage().getReminderIntervalDays())
    , m_hour(GetSetStorage().getReminderHour())
    , m_minute(GetSetStorage().getReminderMinute())
    , m_appBar(new VornaAppBar(TextKey(&l10n::reminder)))
    , m_switch(new CusAdaptiveSwitch(m_enabled, [this](bool on) { setEnabled(on); }))
    , m_scheduleControls(new QWidget)
    , m_interval(new QComboBox)
    , m_timeCard(
          new ReminderTimeCard([this] { return timeText(); }, [this] { launch(pickTime()); }))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s16);

    auto *hero = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    hero->boxLayout()->addWidget(
        new KitText({.key = &l10n::reminderHeroMessage,
                     .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}));
    column->addWidget(hero);

    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(
        new KitText({.key = &l10n::reminderOnOff,
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}),
        1);
    switchRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(switchRow);
    followLanguage(m_switch,
                   [this] { m_switch->setAccessibleName(l10n::reminderOnOff(m_switch)); });

    auto *controls = new QVBoxLayout(m_scheduleControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(Spacing::s8);
    controls->addWidget(
        new KitText({.key = &l10n::reminderIntervalDays,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}}));
    m_interval->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Items carry their number of days as data and start without text; relabelIntervals() fills
    // the labels in by index, so the order here, fixed choices first and custom last, has to match
    // it.
    for (int days : reminder_interval::kFixedDays)
        m_interval->addItem(QString(), days);
    m_interval->addItem(QString(), reminder_interval::kCustom);
    controls->addWidget(new ReminderIntervalField(m_interval));
    controls->addSpacing(Spacing::s8);
    controls->addWidget(
        new KitText({.key = &l10n::reminderTime,
                     .style = TextLook{TextStyleName::smSemibold, ColorRole::textSecondary}}));
    controls->addWidget(m_timeCard);
    column->addWidget(m_scheduleControls);
    column->addStretch(1);
    content->setAutoFillBackground(false);
    // Registered after the items exist, because the labels are set by index. The card's accessible
    // name contains the time as well, so showSettings() rebuilds it too.
    followLanguage(m_interval, [this] {
        relabelIntervals();
        m_interval->setAccessibleName(l10n::reminderIntervalDays(m_interval));
        m_timeCard->setAccessibleName(l10n::reminderTime(m_timeCard) + QStringLiteral(" ") +
                                      timeText());
    });
    // activated is sent for the user's choices, not for setCurrentIndex(), so showSettings() can
    // select an entry without coming back here. It is also sent when the same entry is picked
    // again, so the custom days can be reopened.
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { chooseInterval(m_interval->itemData(index).toInt()); });

    auto *frame = new VornaScaffold(
        {.appBar = m_appBar, .body = VornaScaffold::scrollingBody(content)}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Last, because it touches the switch, the drop-down and the time card, which must be set up
    // by then.
    showSettings();
}

QString ReminderPage::timeText() const
{
    return twoDigits(m_hour) + QLatin1Char(':') + twoDigits(m_minute);
}

void ReminderPage::relabelIntervals()
{
    // In the order of kFixedDays: 7, 14, 21, 30. A new fixed choice needs a label at the same
    // position.
    const TextKey fixed[] = {&l10n::reminderEvery7Days, &l10n::reminderEvery14Days,
                             &l10n::reminderEvery21Days, &l10n::reminderEvery30Days};
    for (int index = 0; index < int(std::size(fixed)); ++index)
        m_interval->setItemText(index, fixed[index].read(m_interval).value_or(QString()));
    // Index 4, the custom entry, shows the current number of days whichever entry is selected.
    m_interval->setItemText(int(std::size(fixed)),
                            l10n::reminderCustomEveryDays(m_interval, m_intervalDays));
}

// Copies the members into the widgets and stores nothing, so it may be called at any time after
// construction.
void ReminderPage::showSettings()
{
    m_switch->setValue(m_enabled);
    m_scheduleControls->setVisible(m_enabled);
    // 14 days selects index 1; 10 days is no fixed choice, so entryFor() gives kCustom and the
    // last entry is selected.
    m_interval->setCurrentIndex(m_interval->findData(reminder_interval::entryFor(m_intervalDays)));
    // If the translation cannot be read for this widget, the labels stay as they are.
    if (TextKey(&l10n::reminder).read(m_interval)) {
        relabelIntervals();
        m_timeCard->setAccessibleName(l10n::reminderTime(m_timeCard) + QStringLiteral(" ") +
                                      timeText());
    }
    // The card reads timeText() while painting, so a repaint is enough to show a new time.
    m_timeCard->update();
}

void ReminderPage::setEnabled(bool enabled)
{
    m_enabled = enabled;
    showSettings();
    // Switching off takes the same path: the settings are stored and armReminder() is launched
    // whatever the value of m_enabled.
    saveAndSchedule();
}

void ReminderPage::chooseInterval(int entry)
{
    // By now the box has moved to the custom entry by itself. showSettings() puts it back to the
    // one for m_intervalDays, so cancelling the sheet leaves nothing to undo.
    if (entry == reminder_interval::kCustom) {
        // Nothing changes until the days are confirmed.
        showSettings();
        launch(askCustomDays());
        return;
    }
    m_intervalDays = entry;
    showSettings();
    saveAndSchedule();
}

// Neither value is checked here; callers pass an hour of 0 to 23 and a minute of 0 to 59.
void ReminderPage::setTime(int hour, int minute)
{
    m_hour = hour;
    m_minute = minute;
    showSettings();
    saveAndSchedule();
}

QCoro::Task<void> ReminderPage::askCustomDays()
{
    // The code after co_await uses the page's members, so the wait goes through an Owner made from
    // this page instead of awaiting the sheet directly.
    const Owner owner(this);
    QCoro::Task<std::optional<int>> asking = ReminderDaysSheet::ask(this, m_intervalDays);
    const std::optional<int> days = co_await owner.call(std::move(asking));
    // No value means nothing was confirmed: the members, the store and the reminder stay
    // untouched.
    if (!days)
        co_return;
    // A typed number that equals a fixed choice, such as 14, selects that entry instead of the
    // custom one.
    m_intervalDays = *days;
    showSettings();
    saveAndSchedule();
}

QCoro::Task<void> ReminderPage::pickTime()
{
    const Owner owner(this);
    // The sheet is given the current time; without a result the time stays as it was.
    QCoro::Task<std::optional<QTime>> picking = showTimePickerSheet(this, QTime(m_hour, m_minute));
    const std::optional<QTime> picked = co_await owner.call(std::move(picking));
    if (picked)
        setTime(picked->hour(), picked->minute());
}

// Writes all the settings, not just the changed one. Keep the writes ahead of the launch:
// armReminder() is handed only the two texts, not the days, the time or the switch.
void ReminderPage::saveAndSchedule()
{
    GetSetStorage storage;
    storage.setReminderEnabled(m_enabled);
    storage.setReminderIntervalDays(m_intervalDays);
    storage.setReminderHour(m_hour);
    storage.setReminderMinute(m_minute);
    const QString title = l10n::reminderNotificationTitle(this);
    const QString body = l10n::reminderNotificationBody(this);
    storage.setReminderNotificationTitle(title);
    storage.setReminderNotificationBody(body);
    // The constructor does not call this method, so opening the page is not in itself a
    // confirmation.
    storage.setReminderConfirmedByUser();
    // Body first, then title. Both are QString, so swapping them would still compile.
    launch(armReminder(body, title));
}

}  // namespace vorna
