/*
 * Draws one line of version text and counts taps on it as a way into the developer page. The
 * accessible name, the size hint and the painting each take the line afresh from text(), so
 * refresh() only sets the name and asks for a new layout and paint. The patch number comes later,
 * from a coroutine started in the constructor, and is kept for the whole process, so labels made
 * afterwards have it at once. Mouse and keys both end in tap(), where a single timer tells a run
 * of taps from stray ones.
 */
#include "app_version_label.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/patch/patch_updater_service.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#ifndef VORNA_BUILD_NUMBER
// Lets the QStringLiteral below compile when the build defines no number.
#  define VORNA_BUILD_NUMBER ""
#endif

namespace vorna {

namespace {

constexpr qreal kVersionLabelSize = 12;
constexpr qreal kVersionFocusRadius = 4;

// The last patch number a label has shown, for the labels made after it.
std::optional<int> &lastShownPatch()
{
    static std::optional<int> patch;
    return patch;
}

TextStyle versionLabelStyle(const VornaTheme &theme)
{
    TextStyle style = withTabularNums(xsRegular(theme.textMuted));
    style.size = kVersionLabelSize;
    return style;
}

}  // namespace

const AppPackageInfo &AppPackageInfo::current()
{
    static AppPackageInfo info;
    // An empty version is not kept as final: a call made before the application version is set
    // leaves the next call to read it again. Each label copies the result when it is built.
    if (info.version.isEmpty())
        info = {QCoreApplication::applicationVersion(), QStringLiteral(VORNA_BUILD_NUMBER)};
    return info;
}

AppVersionLabel::AppVersionLabel(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_info(AppPackageInfo::current())
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    refresh();
    onAppearanceChange(this, [this] { refresh(); });
    launch(readPatch());
}

AppVersionLabel::~AppVersionLabel()
{
    // The timer's callback captures this label, so it must not fire after the label is gone.
    if (m_tapTimer != 0)
        Clock::current().cancelTimer(m_tapTimer);
}

QString AppVersionLabel::text(const QWidget *context, const AppPackageInfo &info, bool compact,
                              std::optional<int> patch)
{
    if (info.version.isEmpty())
        return {};
    if (compact)
        return u'v' + info.version;
    QString line = l10n::appVersionLabel(context, info.version, info.buildNumber);
    if (patch)
        line += QStringLiteral(" · ") + l10n::appVersionPatch(context, QString::number(*patch));
    return line;
}

QString AppVersionLabel::text() const
{
    // Not placed yet: no language to say it in.
    if (!AppLocalizations::of(this))
        return {};
    return text(this, m_info, m_args.compact, lastShownPatch());
}

QCoro::Task<void> AppVersionLabel::readPatch()
{
    const Owner owner(this);
    const std::optional<int> patch = co_await owner.call(runningPatchNumber());
    // With no patch, the number already known stays; with the same one, there is nothing to
    // redraw. Only this label is refreshed, and others pick up the new number when they next
    // compute their text.
    if (patch && patch != lastShownPatch()) {
        lastShownPatch() = patch;
        refresh();
    }
}

void AppVersionLabel::refresh()
{
    const QString line = text();
    setAccessibleName(line);
    updateGeometry();
    update();
}

QSize AppVersionLabel::sizeHint() const
{
    const QString line = text();
    if (line.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(
        versionLabelStyle(VornaTheme::of(this)).font(MediaSettings::of(this).textScale));
    // Rounded up so that no glyph is cut, then 2 pixels a side for the focus ring: an advance of
    // 61.3 gives 62 + 4 = 66.
    return QSize(int(std::ceil(metrics.horizontalAdvance(line))) + 4,
                 int(std::ceil(metrics.height())) + 4);
}

void AppVersionLabel::tap()
{
    // Each tap restarts the window, so the limit runs from the latest tap and not from the first.
    if (m_tapTimer != 0) {
        Clock::current().cancelTimer(m_tapTimer);
        m_tapTimer = 0;
    }
    ++m_taps;
    // Taps one to six wait for another; after six taps and a pause of 2 seconds the count is back
    // at 0. The callback clears the timer id first, as 0 stands for no timer pending.
    if (m_taps < kTapsToUnlock) {
        m_tapTimer = Clock::current().startTimer(std::chrono::milliseconds(kTapWindowMs), [this] {
            m_tapTimer = 0;
            m_taps = 0;
        });
        return;
    }
    // No timer is running now to clear the count, and the next unlock takes seven new taps.
    m_taps = 0;
    QWidget *context = m_args.navigatorContext ? m_args.navigatorContext : this;
    showSnack(context, l10n::developerOptionsUnlocked(context), SnackType::success);
    launch(openDeveloperPage());
}

QCoro::Task<void> AppVersionLabel::openDeveloperPage()
{
    QWidget *context = m_args.navigatorContext ? m_args.navigatorContext : this;
    VornaNavigator *navigator = VornaNavigator::of(context);
    // Without a navigator around the context no page opens, though the snack has been shown by
    // then.
    if (!navigator)
        co_return;
    const Owner owner(navigator);
    co_await owner.call(navigator->push(kDeveloperRoute));
}

void AppVersionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the label before letting go does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void AppVersionLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        tap();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppVersionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

bool AppVersionLabel::event(QEvent *event)
{
    // Made before it is placed, the label learns its page's language, theme and text scale
    // only once it is shown among them.
    if (event->type() == QEvent::Show)
        refresh();
    return QWidget::event(event);
}

void AppVersionLabel::paintEvent(QPaintEvent *)
{
    const QString line = text();
    if (line.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    const TextStyle style = versionLabelStyle(theme);
    painter.setFont(style.font(MediaSettings::of(this).textScale));
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, line);
    if (hasFocus()) {
        painter.setPen(QPen(theme.textPrimary, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole ring inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kVersionFocusRadius,
                                kVersionFocusRadius);
    }
}

}  // namespace vorna
