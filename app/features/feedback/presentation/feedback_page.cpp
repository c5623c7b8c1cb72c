/*
 * Lays out the feedback page: an app bar over a scrolling column with an introduction and one
 * button. The button passes the page to sendFeedback(), which searches the page's parents for the
 * overlay, so the page must sit inside one for a press to have any effect.
 */
#include "feedback_page.h"

#include "features/feedback/api/send_feedback.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kFeedbackIntroLineHeight = 1.45;
constexpr int kFeedbackIntroGap = 20;

}  // namespace

FeedbackPage::FeedbackPage(QWidget *parent)
    : QWidget(parent)
    , m_write(new CusButton({.labelKey = &l10n::feedbackSendButton,
                             .glyph = VornaIcon{QStringLiteral("report")},
                             .onPressed = [this] { sendFeedback(this); }}))
{
    // The style is a function of the theme: it takes the medium regular style in the theme's
    // primary text colour and replaces only its line height.
    auto *intro = new KitText({.key = &l10n::feedbackPageIntro, .style = [](const VornaTheme &t) {
                                   TextStyle style = mdRegular(t.textPrimary);
                                   style.height = kFeedbackIntroLineHeight;
                                   return style;
                               }});
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    // Automatic spacing is off, so the 20 added below is the whole gap between text and button.
    column->setSpacing(0);
    column->addWidget(intro);
    column->addSpacing(kFeedbackIntroGap);
    column->addWidget(m_write);
    // The stretch takes up the spare height and keeps the text and button at the top.
    column->addStretch(1);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::feedback1)),
                                     .body = VornaScaffold::scrollingBody(content)},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
