/*
 * Offers two languages and scales its layout with the window. A press on a pill goes through pick,
 * which marks the pill, changes the cubit's language and then navigates, back if the page was
 * opened from the settings and onward if not. A resize works out one factor, m_scale, and
 * applyScale carries it to the sizes, gaps and text styles.
 */
#include "language_page.h"

#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/widgets/brand_mark_tile.h"
#include "features/language/presentation/widgets/language_back_button.h"
#include "features/language/presentation/widgets/language_pill.h"

#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// The shorter window side at which the scale is 1. The measures below are for that scale; kPadding
// alone is used unscaled.
constexpr qreal kReferenceSide = 390;
constexpr int kPadding = 32;
constexpr qreal kPillsMaxWidth = 320;
constexpr qreal kPillGap = 12;
constexpr qreal kBackInset = 12;

}  // namespace

// The shorter side decides, so swapping width and height changes nothing. 800 x 546 gives 546 /
// 390 = 1.4; 1200 x 900 gives about 2.31, cut to 1.6; a side under 390 stays at 1.
qreal LanguagePage::scaleFor(QSize window)
{
    return std::clamp(std::min(window.width(), window.height()) / kReferenceSide, 1.0, 1.6);
}

// The marked pill starts from the cubit's language, and a code other than "ne" counts as English.
LanguagePage::LanguagePage(bool fromSettings, QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<LanguageCubit>(parent))
    , m_fromSettings(fromSettings)
    , m_picked(m_cubit.state().languageCode == QLatin1String("ne") ? Lang::ne : Lang::en)
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_tile(new BrandMarkTile)
    , m_title(new KitText({}))
    , m_subtitle(new KitText({}))
    , m_pills(new QWidget)
    , m_pillsLayout(new QVBoxLayout(m_pills))
    // The two labels read the same in both languages.
    , m_english(new LanguagePill(QStringLiteral("ENGLISH"), [this] { pick(Lang::en); }))
    , m_nepali(new LanguagePill(QStringLiteral("नेपाली"), [this] { pick(Lang::ne); }))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);

    m_columnLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_columnLayout->addStretch(1);
    m_columnLayout->addWidget(m_tile, 0, Qt::AlignHCenter);
    m_columnLayout->addWidget(m_title);
    m_columnLayout->addWidget(m_subtitle);
    // Full width up to the pills' maximum, centred.
    auto *pillsRow = new QHBoxLayout;
    pillsRow->addStretch(1);
    // With 1000 parts against 1 on each side, the pills take nearly the whole row until they reach
    // the maximum width set in applyScale; the side stretches then share the rest equally.
    pillsRow->addWidget(m_pills, 1000);
    pillsRow->addStretch(1);
    m_columnLayout->addLayout(pillsRow);
    m_columnLayout->addStretch(1);
    m_pillsLayout->setContentsMargins(0, 0, 0, 0);
    m_pillsLayout->addWidget(m_english);
    m_pillsLayout->addWidget(m_nepali);
    m_pills->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_scroll->setWidget(m_column);

    if (m_fromSettings) {
        // A child of the page and not of the scrolled column, so it keeps its place while the
        // column scrolls.
        m_back = new LanguageBackButton(
            [this] {
                if (VornaNavigator *navigator = VornaNavigator::of(this))
                    navigator->pop();
            },
            this);
        followLanguage(m_back, [back = m_back] { back->setAccessibleName(l10n::back(back)); });
        // The scroll area fills the whole page, so the button has to lie above it to be seen and
        // pressed.
        m_back->raise();
        setTabOrder(m_back, m_english);
    }
    setTabOrder(m_english, m_nepali);

    showPicked();
    // Needed once here, because resizeEvent calls it only when the factor changes.
    applyScale();
}

// Picking the language already in use takes the same path, so it too closes the page or moves on.
void LanguagePage::pick(Lang lang)
{
    m_picked = lang;
    showPicked();
    // The root widget relabels every open page on this change.
    m_cubit.changeLanguage(QLocale(lang == Lang::ne ? QStringLiteral("ne") : QStringLiteral("en")));
    // Without a navigator the language has still changed; the page just stays.
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    if (m_fromSettings) {
        navigator->pop();
        return;
    }
    // Outside the settings the root navigator moves on, and the stored onboarded flag decides
    // between the two routes.
    VornaNavigator *root = VornaNavigator::rootOf(this);
    if (GetSetStorage().getIsOnboarded())
        root->go(kAuthMethodsRoute);
    else
        root->go(kRoleRoute);
}

void LanguagePage::showPicked()
{
    m_english->setPicked(m_picked == Lang::en);
    m_nepali->setPicked(m_picked == Lang::ne);
}

void LanguagePage::applyTextStyles()
{
    // The style functions below copy this value, so a style keeps the factor it was made with and
    // a new scale needs a new call.
    const qreal s = m_scale;
    // Size and letter spacing grow together, 26 and 0.52 at scale 1, 41.6 and 0.832 at 1.6; the
    // height value stays as it is.
    m_title->setArgs({.text = QStringLiteral("Vorna"),
                      .style =
                          [s](const VornaTheme &theme) {
                              return TextStyle{.family = QString::fromLatin1(kTextFamily),
                                               .size = 26 * s,
                                               .weight = 700,
                                               .height = 1.25,
                                               .color = theme.textPrimary};
                          },
                      .alignment = Qt::AlignHCenter,
                      .letterSpacing = 0.52 * s});
    m_subtitle->setArgs({.key = &l10n::languageScreenSubtitle,
                         .style =
                             [s](const VornaTheme &theme) {
                                 TextStyle style = smRegular(theme.textSecondary);
                                 style.size = 13 * s;
                                 style.height = 1.45;
                                 return style;
                             },
                         .alignment = Qt::AlignHCenter});
}

void LanguagePage::applyScale()
{
    const qreal s = m_scale;
    m_tile->setPageScale(s);
    m_english->setPageScale(s);
    m_nepali->setPageScale(s);
    // Widths and gaps are rounded to whole pixels: at 1.4 the maximum is 448 and the gap 16.8
    // becomes 17.
    m_pills->setMaximumWidth(qRound(kPillsMaxWidth * s));
    m_pillsLayout->setSpacing(qRound(kPillGap * s));
    m_columnLayout->setSpacing(qRound(16 * s));
    applyTextStyles();
    // The back button exists only when the page was opened from the settings.
    if (m_back) {
        m_back->setPageScale(s);
        m_back->move(qRound(kBackInset * s), qRound(kBackInset * s));
    }
}

void LanguagePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

void LanguagePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // Measured on the whole window, not on this page, which may be smaller.
    const qreal scale = scaleFor(window()->size());
    // Restyling is skipped while the factor stays the same, as it does for a shorter side anywhere
    // up to 390 or from 624 (390 * 1.6) upward.
    if (!qFuzzyCompare(scale, m_scale)) {
        m_scale = scale;
        applyScale();
    }
    // The column is at least as tall as the page, so its content sits in the middle.
    m_column->setMinimumHeight(m_scroll->viewport()->height());
}

}  // namespace vorna
