/*
 * Draws the pieces shared by the reward video pages: the bordered note, the list's card and the
 * thumbnail with its play button. The card paints itself without child widgets, so its height
 * calculation and its painting must agree on the same text width and spacing. The thumbnail
 * derives an image address from the video id in its link, places its children by hand on resize,
 * and opens the link itself when play is pressed.
 */
#include "reward_video_widgets.h"

#include "core/bloc/owner.h"
#include "core/config/dot_env.h"
#include "core/frame/image_builder.h"
#include "core/frame/kit_glyph.h"
#include "core/openers/url_launcher.h"
#include "core/text/cus_text_style.h"
#include "core/text/text_line_height.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kVideoCardPadding = 12;
constexpr int kVideoCardIconBox = 44;
constexpr int kVideoCardIcon = 24;
constexpr int kVideoCardChevron = 20;
constexpr qreal kVideoCardRadius = 14;
constexpr int kVideoPlaySide = 56;
constexpr int kVideoPlayIcon = 32;
constexpr qreal kVideoThumbRadius = 14;
constexpr int kVideoNoteIcon = 20;
// 0x99 is 153 of 255, so the black disc is 60% opaque and the image stays visible through it.
constexpr int kVideoPlayBackdropAlpha = 0x99;

// The round play button over the thumbnail.
class PlayButton final : public KitPressable
{
public:
    explicit PlayButton(std::function<void()> onTap)
        : KitPressable(std::move(onTap))
    {
        setFixedSize(kVideoPlaySide, kVideoPlaySide);
        followLanguage(this, [this] { setAccessibleName(l10n::playVideo(this)); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, kVideoPlayBackdropAlpha));
        painter.drawEllipse(QRectF(rect()));
        paintVornaIcon(painter, QRectF(rect()), VornaIcon{QStringLiteral("play_arrow")},
                       kVideoPlayIcon, Qt::white);
        // Half the side as radius makes the ring follow the disc's round edge.
        paintFocusRing(painter, rect(), kVideoPlaySide / 2.0, QColor(Qt::white));
    }
};

// The colour is left invalid because only the font is taken from this style; paintEvent chooses
// the pen from the theme.
TextStyle cardTitleStyle()
{
    return mdSemibold(QColor());
}

TextStyle cardLineStyle()
{
    return smMedium(QColor());
}

}  // namespace

// The host comes from the environment when that is initialized, otherwise from the default below.
QString youtubeThumbnailUrl(const QString &videoId)
{
    QString host = DotEnv::isInitialized()
                       ? DotEnv::env().value(QStringLiteral("YOUTUBE_THUMBNAIL_HOST")).trimmed()
                       : QString();
    // A blank value, already trimmed, and the literal text "null" both count as not set.
    if (host.isEmpty() || host == QLatin1String("null"))
        host = QStringLiteral("https://i.ytimg.com");
    // The path below starts with its own slash, so all trailing ones go: a host ending in "//"
    // loses both.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QStringLiteral("/vi_webp/") + videoId + QStringLiteral("/sddefault.webp");
}

// The box is returned without a parent; the caller takes it over by adding it to a layout.
QWidget *rewardVideoNote()
{
    class NoteBox final : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(VornaTheme::of(this).border, 1));
            painter.setBrush(Qt::NoBrush);
            // A pen 1 wide is centred on its path, so the half-pixel inset puts the line on whole
            // pixels and keeps it inside the widget.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        }
    };
    auto *box = new NoteBox;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::s12, Spacing::s12, Spacing::s12, Spacing::s12);
    row->setSpacing(Spacing::s8);
    // Aligned to the top so that the icon stays beside the first line when the note wraps.
    row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("info_outline")}, kVideoNoteIcon,
                                ColorRole::textSecondary),
                   0, Qt::AlignTop);
    row->addWidget(new KitText({.key = &l10n::rewardVideoWindowsNote,
                                .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}),
                   1);
    return box;
}

RewardVideoCard::RewardVideoCard(RewardVideoModel video, std::function<void()> onTap,
                                 QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_video(std::move(video))
{
    // The card has no layout of its own, so this flag is what makes a parent layout ask
    // heightForWidth(); without it a wrapped title would not get its extra height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    followLanguage(this, [this] {
        setAccessibleName(m_video.displayTitle(nepali()) + QStringLiteral(", ") + pointsLine());
        // A title in the other language may wrap into a different number of lines, so the height
        // is asked for again as well as the painting.
        updateGeometry();
        update();
    });
}

bool RewardVideoCard::nepali() const
{
    const AppLocalizations *localizations = AppLocalizations::of(this);
    return localizations && localizations->localeName() == QLatin1String("ne");
}

QString RewardVideoCard::pointsLine() const
{
    // A claimed video shows the label instead of its points; otherwise 25 points read as "+25" and
    // the word for points.
    if (m_video.claimed)
        return l10n::rewardVideoClaimedLabel(this);
    return QStringLiteral("+") + QString::number(m_video.points) + u' ' + l10n::pointsWord(this);
}

// Repeats the measurements of paintEvent, so a change to spacing, fonts or text there must be made
// here too.
int RewardVideoCard::heightForWidth(int width) const
{
    // The four paddings are the two outer edges, the space after the icon box and the space before
    // the chevron. At a width of 360 this leaves 360 - 48 - 44 - 20 = 248. The lower bound of 1
    // keeps the width positive on a very narrow card.
    const int textWidth = qMax(1, width - 4 * kVideoCardPadding - kVideoCardIconBox - kVideoCardChevron);
    const QFont title = fontOf(cardTitleStyle());
    // The very tall box lets the title wrap freely, so only the width limits it.
    const QRectF box = QFontMetricsF(title).boundingRect(
        QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, m_video.displayTitle(nepali()));
    // An empty title still counts as one line. The 2 is the space between the title and the points
    // line.
    const qreal text = qMax(box.height(), textLineHeight(title, m_video.displayTitle(nepali()))) +
                       2 + textLineHeight(fontOf(cardLineStyle()), pointsLine());
    // The icon box sets the minimum, so a card is at least 44 + 24 = 68 high.
    return qCeil(qMax<qreal>(kVideoCardIconBox, text)) + 2 * kVideoCardPadding;
}

QSize RewardVideoCard::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void RewardVideoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kVideoCardRadius,
                            kVideoCardRadius);
    const QRectF iconBox(kVideoCardPadding, (height() - kVideoCardIconBox) / 2.0, kVideoCardIconBox,
                         kVideoCardIconBox);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primaryTint);
    painter.drawRoundedRect(iconBox, 10, 10);
    paintVornaIcon(painter, iconBox,
                   VornaIcon{m_video.claimed ? QStringLiteral("check_circle")
                                             : QStringLiteral("smart_display")},
                   kVideoCardIcon,
                   readableOn(colors.onPrimaryTint, colors.primaryTint, colors.markContrast));

    // The same text width as in heightForWidth(): at 360, left is 12 + 44 + 12 = 68 and 360 - 68 -
    // 24 - 20 gives 248.
    const qreal left = iconBox.right() + kVideoCardPadding;
    const qreal textWidth = width() - left - 2 * kVideoCardPadding - kVideoCardChevron;
    const QString title = m_video.displayTitle(nepali());
    const QFont titleFont = fontOf(cardTitleStyle());
    const qreal titleHeight =
        qMax(QFontMetricsF(titleFont)
                 .boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, title)
                 .height(),
             textLineHeight(titleFont, title));
    const qreal lineHeight = textLineHeight(fontOf(cardLineStyle()), pointsLine());
    // Centres title and points line as one block: in a height of 68, with lines of 20 and 16, it
    // starts at 15.
    qreal y = (height() - titleHeight - 2 - lineHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(readableOn(colors.textPrimary, colors.surface, colors.textContrast));
    painter.drawText(QRectF(left, y, textWidth, titleHeight), Qt::AlignLeft | Qt::TextWordWrap, title);
    y += titleHeight + 2;
    painter.setFont(fontOf(cardLineStyle()));
    // Points still to be earned take the accent colour, claimed ones the secondary text colour.
    painter.setPen(readableOn(m_video.claimed ? colors.textSecondary : colors.accent,
                              colors.surface, colors.textContrast));
    painter.drawText(QRectF(left, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     pointsLine());
    paintVornaIcon(painter,
                   QRectF(width() - kVideoCardPadding - kVideoCardChevron,
                          (height() - kVideoCardChevron) / 2.0, kVideoCardChevron,
                          kVideoCardChevron),
                   VornaIcon{QStringLiteral("chevron_right")}, kVideoCardChevron,
                   readableOn(colors.textSecondary, colors.surface, colors.markContrast));
    paintFocusRing(painter, rect(), kVideoCardRadius);
}

RewardVideoThumbnail::RewardVideoThumbnail(QString link, QWidget *parent)
    : QWidget(parent)
    , m_link(std::move(link))
    , m_play(new PlayButton([this] { launch(play()); }))
{
    // A link without a recognizable id builds no image; the painted background and the play button
    // remain.
    if (const std::optional<QString> id = youtubeVideoId(m_link)) {
        m_imageUrl = youtubeThumbnailUrl(*id);
        m_image = new ImageBuilder({.url = m_imageUrl,
                                    .fit = ImageFit::cover,
                                    .borderRadius = kVideoThumbRadius,
                                    .errorWidget = new QWidget,
                                    .placeholder = new QWidget},
                                   this);
    }
    // The button was created without a parent in the initializer list, so it gets one here, after
    // the image, which stacks it on top.
    m_play->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int RewardVideoThumbnail::heightForWidth(int width) const
{
    // Multiplying first keeps the rounding loss under one pixel: 320 gives 180 and 330 gives 185.
    return width * 9 / 16;
}

QSize RewardVideoThumbnail::sizeHint() const
{
    return {320, 180};
}

// There is no layout, so the image is stretched over the whole widget and the button centred by
// hand; at 320 by 180 it sits at 132, 62.
void RewardVideoThumbnail::resizeEvent(QResizeEvent *)
{
    if (m_image)
        m_image->setGeometry(rect());
    m_play->move((width() - kVideoPlaySide) / 2, (height() - kVideoPlaySide) / 2);
    m_play->raise();
}

// Painted with the image's corner radius, so the background does not show past its rounded
// corners.
void RewardVideoThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VornaTheme::of(this).surfaceSubtle);
    painter.drawRoundedRect(QRectF(rect()), kVideoThumbRadius, kVideoThumbRadius);
}

QCoro::Task<void> RewardVideoThumbnail::play()
{
    const Owner owner(this);
    // A local of the coroutine, so the launcher stays alive in its frame while the opening is
    // awaited.
    UrlLauncher launcher;
    // Only the server's web links are handed to the system; another scheme shows the
    // launcher's "Could not launch" snack.
    QCoro::Task<bool> opening = launcher.open(this, m_link, LinkScope::web());
    co_await owner.call(std::move(opening));
}

}  // namespace vorna
