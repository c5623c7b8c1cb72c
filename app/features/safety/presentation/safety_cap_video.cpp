/*
 * Fetches the safety video to a local file and plays it, with a loader before and a fallback with
 * a browser button if that fails. The first show starts prepare(), which gets the copy and sets up
 * the player. m_phase goes from loading to ready or to failed, and the stack shows the matching
 * page. A timer limits the whole loading phase, and becomeReady() and fail() both cancel it.
 */
#include "safety_cap_video.h"

#include "play_badge.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/network/api_service_v2.h"
#include "core/openers/url_launcher.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace vorna {

namespace {

constexpr int kSafetyVideoBlockHeight = 200;
constexpr int kSafetyVideoLoaderSize = 32;
constexpr int kSafetyVideoOffIcon = 48;

QString cachedVideoPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/safety/cylinder_safety_cap.mov");
}

// The cached copy while it is younger than the cache's limit, else a fresh one.
QCoro::Task<QString> localCopy(QString address)
{
    const QString path = cachedVideoPath();
    const QFileInfo cached(path);
    const QDateTime now = Clock::current().now();
    // An empty file counts as no copy, so it is fetched again whatever its age.
    if (cached.exists() && cached.size() > 0 &&
        cached.lastModified().daysTo(now) < SafetyCapVideo::kCacheDays)
        co_return path;
    const QByteArray bytes = co_await ApiServiceV2().getBytesAt(QUrl(address));
    QDir().mkpath(cached.absolutePath());
    // QSaveFile writes to a temporary file and puts it in place only on commit. A write that
    // breaks off therefore leaves no partial video that the check above would later accept.
    QSaveFile file(path);
    // The exception reaches prepare(), which turns it into the fallback page.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("the video could not be kept");
    co_return path;
}

// Asks the layout for a height equal to its width, so a box 300 wide wants to be 300 high.
class SquareBox final : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
};

}  // namespace

// Gives an empty string when the environment is not loaded or names no host, and prepare() takes
// that as a failure. Slashes at the end of the host are cut, since the path brings its own.
QString SafetyCapVideo::address()
{
    QString host = DotEnv::isInitialized()
                       ? DotEnv::env().value(QStringLiteral("VORNA_STATIC_HOST")).trimmed()
                       : QString();
    if (host.isEmpty())
        return QString();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QStringLiteral("/vorna/assets/video/cylinder_safety_cap.mov");
}

SafetyCapVideo::SafetyCapVideo(QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto *loading = new QWidget;
    loading->setFixedHeight(kSafetyVideoBlockHeight);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new IgnitingFlame(kSafetyVideoLoaderSize, VornaColors::brandGold), 0,
                             Qt::AlignCenter);
    m_stack->addWidget(loading);

    m_fallback = new QWidget;
    m_fallback->setMinimumHeight(kSafetyVideoBlockHeight);
    auto *fallback = new QVBoxLayout(m_fallback);
    fallback->setSpacing(Spacing::s8);
    fallback->addStretch(1);
    fallback->addWidget(new KitGlyph(VornaIcon{QStringLiteral("videocam_off")}, kSafetyVideoOffIcon,
                                     ColorRole::brandGold),
                        0, Qt::AlignHCenter);
    fallback->addWidget(new KitText({.key = &l10n::safetyVideoLoadFailed,
                                     .style = TextLook{TextStyleName::smMedium,
                                                       ColorRole::textPrimary},
                                     .alignment = Qt::AlignHCenter}));
    auto *browser = new CusButton({.labelKey = &l10n::watchInBrowser,
                                   .glyph = VornaIcon{QStringLiteral("open_in_browser")},
                                   .onPressed =
                                       [this] {
                                           // The guarded pointer is passed as a parameter and not
                                           // captured: a coroutine keeps its parameters in its own
                                           // frame, while captures would be gone with the
                                           // temporary lambda.
                                           launch([](QPointer<QWidget> self) -> QCoro::Task<void> {
                                               if (!self)
                                                   co_return;
                                               UrlLauncher launcher;
                                               co_await launcher.openInAppBrowser(self, address());
                                           }(this));
                                       },
                                   .textColor = ColorRole::brandMaroon,
                                   .color = ColorRole::brandGold});
    fallback->addWidget(browser, 0, Qt::AlignHCenter);
    fallback->addStretch(1);
    m_stack->addWidget(m_fallback);

    m_surface = new SquareBox;
    auto *surface = new QStackedLayout(m_surface);
    // StackAll keeps every layer visible, so the badge can lie over the video. The video widget is
    // added beneath it later, once there is a player.
    surface->setStackingMode(QStackedLayout::StackAll);
    m_surfaceButton = new PlayBadge([this] { togglePlay(); });
    surface->addWidget(m_surfaceButton);
    m_stack->addWidget(m_surface);
    m_stack->setCurrentIndex(0);
}

// The timer belongs to the clock, not to this widget, and would otherwise outlive it.
SafetyCapVideo::~SafetyCapVideo()
{
    Clock::current().cancelTimer(m_limit);
}

void SafetyCapVideo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set at once, so showing the widget again does not start a second download or player.
    m_started = true;
    launch(prepare());
}

bool SafetyCapVideo::playing() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

QCoro::Task<void> SafetyCapVideo::prepare()
{
    const Owner owner(this);
    const QString source = address();
    // Without an address there is nothing to wait for, so the fallback comes at once and no timer
    // is started.
    if (source.isEmpty())
        co_return fail();
    const QPointer<SafetyCapVideo> self(this);
    // Covers the download as well as the opening of the file, because the timer runs on until the
    // phase changes.
    m_limit = Clock::current().startTimer(kPictureLimit, [self] {
        if (self && self->m_phase == Phase::loading)
            self->fail();
    });
    QString path;
    try {
        // The call throws OwnerGone when this widget no longer exists. That must be passed on
        // untouched, since fail() would use members that are gone; any other error leads to the
        // fallback.
        path = co_await owner.call(localCopy(source));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return fail();
    }
    // The time limit may have run out during the download. The fallback then stays, though the
    // fetched copy remains in the cache for a later visit.
    if (m_phase != Phase::loading)
        co_return;
    // The player is made only for a copy at hand: without one there is nothing to play.
    m_player = new QMediaPlayer(this);
    if (!m_player->isAvailable())
        co_return fail();
    m_video = new QVideoWidget;
    // Index 0 puts the video under the badge, which stays the current widget and so the top layer.
    static_cast<QStackedLayout *>(m_surface->layout())->insertWidget(0, m_video);
    m_player->setVideoOutput(m_video);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { fail(); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            return fail();
        // Media without a picture never becomes ready and is left to the time limit. The phase
        // test keeps later status changes, such as those during playback, from running
        // becomeReady() again.
        if (m_phase == Phase::loading && m_player->hasVideo() &&
            (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia))
            becomeReady();
    });
    // The badge follows the player's real state and not the tap, so it also comes back when the
    // video reaches its end.
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] {
        static_cast<PlayBadge *>(m_surfaceButton)->setPlaying(playing());
    });
    // The source is set last, so that the handlers above are connected before the first status or
    // error can arrive.
    m_player->setSource(QUrl::fromLocalFile(path));
}

// May be called from the timer, the player's signals or prepare(), and only the first call acts.
// Failed is final: nothing leads back to loading.
void SafetyCapVideo::fail()
{
    if (m_phase == Phase::failed)
        return;
    m_phase = Phase::failed;
    Clock::current().cancelTimer(m_limit);
    if (m_player) {
        // Disconnected before stop(), so the signals it causes do not come back here. The player
        // is deleted later because this may be running inside one of its own signals, and the null
        // pointer tells playing() and togglePlay() that there is none.
        m_player->disconnect(this);
        m_player->stop();
        m_player->deleteLater();
        m_player = nullptr;
    }
    m_stack->setCurrentWidget(m_fallback);
}

void SafetyCapVideo::becomeReady()
{
    m_phase = Phase::ready;
    Clock::current().cancelTimer(m_limit);
    m_stack->setCurrentWidget(m_surface);
}

// Taps are ignored until the video is ready and after a failure. The badge is not touched here;
// the player's state signal updates it.
void SafetyCapVideo::togglePlay()
{
    if (!m_player || m_phase != Phase::ready)
        return;
    if (playing())
        m_player->pause();
    else
        m_player->play();
}

}  // namespace vorna
