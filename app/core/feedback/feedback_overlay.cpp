/*
 * Hosts the application as a child widget and lays a panel over it with a mode bar, a drawing
 * canvas and a sheet for the form. showFeedback() keeps the handler, builds the form if needed,
 * takes a screenshot and shows the panel. A submission reaches handOver(), which gives the text
 * and a PNG to the handler and closes the overlay once that completes. setMode() switches between
 * the frozen picture and the live application above the sheet, and placeChildren() computes the
 * geometry for both.
 */
#include "feedback_overlay.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/provider.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/rounded_panel.h"
#include "feedback_canvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

void setLabel(CusButton *button, const QString &label)
{
    CusButton::Args args = button->args();
    args.label = label;
    args.tooltip = label;
    button->setArgs(std::move(args));
}

// The least and the greatest part of the overlay's height that the sheet may take.
constexpr qreal kSheetShare = 0.38;
constexpr qreal kSheetMaxShare = 0.7;

}  // namespace

// The initialisers rely on the member order in the class: m_args is filled before m_texts reads
// its locale, and the panel and the bar exist before the widgets parented to them.
FeedbackOverlay::FeedbackOverlay(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_texts(FeedbackTextsDelegate::load(m_args.locale))
    , m_panel(new QWidget(this))
    , m_bar(new QWidget(m_panel))
    , m_canvas(new FeedbackCanvas(m_panel))
    , m_sheet(new RoundedPanel({.radius = st::feedbackOverlay.sheetRadius,
                                .fill = [](const VornaTheme &) { return VornaColors::dustyRose; },
                                .squareBottom = true},
                               m_panel))
    , m_navigate(new CusButton({.variant = CusButtonVariant::toggle,
                                .onPressed = [this] { setMode(Mode::navigate); },
                                .textColor = ColorRole::brandMaroon,
                                .color = ColorRole::brandGold,
                                .ground = ColorRole::brandMaroon},
                               m_bar))
    , m_draw(new CusButton({.variant = CusButtonVariant::toggle,
                            .onPressed = [this] { setMode(Mode::draw); },
                            .textColor = ColorRole::brandMaroon,
                            .color = ColorRole::brandGold,
                            .ground = ColorRole::brandMaroon},
                           m_bar))
{
    // The overlay takes over the child. Reparented after the panel was made, it stacks above the
    // panel, which is why showFeedback() raises the panel.
    if (m_args.child)
        m_args.child->setParent(this);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, VornaColors::brandMaroon);
    m_panel->setPalette(palette);
    m_panel->hide();

    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(st::feedbackOverlay.barPaddingH, st::feedbackOverlay.barPaddingV,
                                  st::feedbackOverlay.barPaddingH, st::feedbackOverlay.barPaddingV);
    barLayout->setSpacing(st::feedbackOverlay.barGap);
    barLayout->addStretch(1);
    barLayout->addWidget(m_navigate);
    barLayout->addWidget(m_draw);
    barLayout->addStretch(1);

    auto *sheetLayout = new QVBoxLayout(m_sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    // Lets the form below find these texts through FeedbackTexts::of().
    ProviderScope::of(this).provide(&m_texts);
    applyTexts();
}

void FeedbackOverlay::ensureForm()
{
    // Built when first opened: the start-up's first screen does not wait for it.
    if (m_form)
        return;
    // The form is kept for later openings. With a null scroll area, the default builder's form
    // makes one of its own.
    m_form = m_args.builder(
        m_sheet, [this](QString text) { return handOver(std::move(text)); }, nullptr);
    m_sheet->layout()->addWidget(m_form);
}

void FeedbackOverlay::setLocale(const QLocale &locale)
{
    m_args.locale = locale;
    m_texts = FeedbackTextsDelegate::load(locale);
    applyTexts();
}

void FeedbackOverlay::applyTexts()
{
    setLabel(m_navigate, m_texts.navigateButtonText);
    setLabel(m_draw, m_texts.drawButtonText);
    // Assigning m_texts raises no Qt event, so the form is told directly. sendEvent() returns
    // after delivery, so an event on the stack will do.
    if (m_form) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_form, &change);
    }
}

const QImage &FeedbackOverlay::screenshot() const
{
    return m_canvas->screenshot();
}

QImage FeedbackOverlay::annotatedScreenshot() const
{
    return m_canvas->annotated();
}

CusButton *FeedbackOverlay::modeButton(Mode mode) const
{
    return mode == Mode::draw ? m_draw : m_navigate;
}

void FeedbackOverlay::showFeedback(FeedbackHandler onFeedback)
{
    if (m_open)
        return;
    m_onFeedback = std::move(onFeedback);
    // Must be set before setMode(), whose placeChildren() leaves the panel alone while the overlay
    // is closed. The form is built before that too, since its size hint decides the sheet's
    // height.
    m_open = true;
    ensureForm();
    applyTexts();
    capture();
    setMode(Mode::draw);
    m_panel->show();
    m_panel->raise();
}

// Drops the picture with its strokes and the handler. A handler still running is not affected, as
// handOver() calls its own copy.
void FeedbackOverlay::hideFeedback()
{
    m_open = false;
    m_panel->hide();
    m_canvas->setScreenshot({});
    m_onFeedback = nullptr;
}

// Renders the child alone, which keeps the panel, its sibling, out of the picture. Setting a new
// screenshot also clears the drawing.
void FeedbackOverlay::capture()
{
    if (!m_args.child)
        return;
    const QSize logical = m_args.child->size();
    // A child of 400x800 at ratio 3 gives 1200x2400 pixels. The ratio is set before rendering so
    // that the child's logical size fills the image, and the fill is needed because a new QImage
    // holds uninitialised pixels.
    QImage image(logical * m_args.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_args.pixelRatio);
    image.fill(Qt::transparent);
    m_args.child->render(&image);
    m_canvas->setScreenshot(std::move(image));
}

// The old mode is tested before m_mode changes: choosing draw while already drawing takes no new
// picture and so keeps the strokes.
void FeedbackOverlay::setMode(Mode mode)
{
    // Back from the live application: freeze what it shows now.
    if (m_open && mode == Mode::draw && m_mode == Mode::navigate)
        capture();
    m_mode = mode;
    for (CusButton *button : {m_navigate, m_draw}) {
        CusButton::Args args = button->args();
        args.checked = button == modeButton(mode);
        button->setArgs(std::move(args));
    }
    m_canvas->setVisible(mode == Mode::draw);
    placeChildren();
}

void FeedbackOverlay::placeChildren()
{
    if (m_args.child)
        m_args.child->setGeometry(rect());
    // Closed, the panel is hidden: it is laid out when it opens.
    if (!m_open)
        return;
    // At least its share of the window, more when larger text needs it, never all of it.
    const int wanted = m_form ? m_form->sizeHint().height() : 0;

    // At a height of 800 the limits are 304 and 560: a form wanting 200 gets 304, one wanting 350
    // gets 350, one wanting 700 gets 560.
    const int sheet =
        std::min(std::max(wanted, int(height() * kSheetShare)), int(height() * kSheetMaxShare));
    const int bar = std::max(st::feedbackOverlay.barHeight, m_bar->sizeHint().height());
    // Draw mode covers the whole overlay. In navigate mode the panel starts lower and leaves the
    // application usable above it: with height 800, sheet 350 and bar 60, it starts at 390. The
    // positions below are relative to the panel.
    const int panelTop = m_mode == Mode::draw ? 0 : std::max(0, height() - sheet - bar);
    m_panel->setGeometry(0, panelTop, width(), height() - panelTop);
    const int panelHeight = m_panel->height();
    m_bar->setGeometry(0, 0, width(), bar);
    m_sheet->setGeometry(0, panelHeight - sheet, width(), sheet);
    const int inset = st::feedbackOverlay.canvasInset;
    m_canvas->setGeometry(inset, bar, width() - 2 * inset,
                          std::max(0, panelHeight - sheet - bar - inset));
}

bool FeedbackOverlay::event(QEvent *event)
{
    // Larger text: the mode buttons (on their own) and the sheet grow. The screenshot stays
    // as it was frozen, with the drawing on it.
    if (event->type() == appearanceChangeEvent()) {
        // Once the form below has taken the change too.
        QMetaObject::invokeMethod(this, &FeedbackOverlay::placeChildren, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void FeedbackOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// If the handler throws, hideFeedback() is not reached: the overlay stays open and the exception
// travels on to the form's submit(), which enables the button again.
QCoro::Task<void> FeedbackOverlay::handOver(QString text)
{
    const QPointer<FeedbackOverlay> self(this);
    // Copies in the frame: the overlay may be closed while the handler runs.
    const FeedbackHandler handler = m_onFeedback;
    if (!handler)
        co_return;
    // The picture is encoded before the await, so later changes to the canvas do not touch it. The
    // inner scope ends the buffer's use of png before png is moved away.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        annotatedScreenshot().save(&buffer, "PNG");
    }
    QCoro::Task<void> sending = handler(std::move(text), std::move(png));
    co_await std::move(sending);
    if (self)
        self->hideFeedback();
}

}  // namespace vorna
