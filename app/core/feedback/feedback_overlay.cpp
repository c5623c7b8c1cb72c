#include "feedback_overlay.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "feedback_canvas.h"
#include "text_line_height.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kSheetShare = 0.38;
constexpr qreal kSheetMaxShare = 0.7;

// A mode switch of the overlay's bar: gold while its mode is active.
class ModeButton final : public QAbstractButton
{
public:
    explicit ModeButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override
    {
        const int line = int(std::ceil(textLineHeight(font(), text())));
        return {QFontMetrics(font()).horizontalAdvance(text()) + 28,
                std::max(st::feedbackOverlay.barHeight - 12, line + 8)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = box.height() / 2;
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(VornaColors::brandGold);
            painter.drawRoundedRect(box, radius, radius);
        } else {
            painter.setPen(QPen(VornaColors::brandGold, 1));
            painter.drawRoundedRect(box, radius, radius);
        }
        if (hasFocus()) {
            painter.setPen(QPen(VornaColors::white, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
        }
        painter.setFont(font());
        painter.setPen(isChecked() ? VornaColors::brandMaroon : VornaColors::brandGold);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The bottom sheet: rounded top corners in the sheet colour.
class SheetPanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, st::feedbackOverlay.sheetRadius),
                             st::feedbackOverlay.sheetRadius, st::feedbackOverlay.sheetRadius);
        painter.fillPath(shape, VornaColors::dustyRose);
    }
};

}  // namespace

FeedbackOverlay::FeedbackOverlay(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_texts(FeedbackTextsDelegate::load(m_args.locale))
    , m_panel(new QWidget(this))
    , m_bar(new QWidget(m_panel))
    , m_canvas(new FeedbackCanvas(m_panel))
    , m_sheet(new SheetPanel(m_panel))
    , m_navigate(new ModeButton(m_bar))
    , m_draw(new ModeButton(m_bar))
{
    if (m_args.child)
        m_args.child->setParent(this);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, VornaColors::brandMaroon);
    m_panel->setPalette(palette);
    m_panel->hide();

    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(12, 6, 12, 6);
    barLayout->setSpacing(8);
    barLayout->addStretch(1);
    barLayout->addWidget(m_navigate);
    barLayout->addWidget(m_draw);
    barLayout->addStretch(1);
    connect(m_navigate, &QAbstractButton::clicked, this, [this] { setMode(Mode::navigate); });
    connect(m_draw, &QAbstractButton::clicked, this, [this] { setMode(Mode::draw); });

    auto *sheetLayout = new QVBoxLayout(m_sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    m_form = m_args.builder(
        m_sheet, [this](QString text) { return handOver(std::move(text)); }, nullptr);
    sheetLayout->addWidget(m_form);
    ProviderScope::of(this).provide(&m_texts);
    applyTexts();
}

void FeedbackOverlay::setLocale(const QLocale &locale)
{
    m_args.locale = locale;
    m_texts = FeedbackTextsDelegate::load(locale);
    applyTexts();
}

void FeedbackOverlay::applyTexts()
{
    const QFont font = smSemibold(VornaColors::brandGold).font(MediaSettings::of(this).textScale);
    for (QAbstractButton *button : {m_navigate, m_draw})
        button->setFont(font);
    m_navigate->setText(m_texts.navigateButtonText);
    m_draw->setText(m_texts.drawButtonText);
    m_navigate->updateGeometry();
    m_draw->updateGeometry();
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

QAbstractButton *FeedbackOverlay::modeButton(Mode mode) const
{
    return mode == Mode::draw ? m_draw : m_navigate;
}

void FeedbackOverlay::showFeedback(FeedbackHandler onFeedback)
{
    if (m_open)
        return;
    m_onFeedback = std::move(onFeedback);
    m_open = true;
    applyTexts();
    capture();
    setMode(Mode::draw);
    m_panel->show();
    m_panel->raise();
}

void FeedbackOverlay::hideFeedback()
{
    m_open = false;
    m_panel->hide();
    m_canvas->setScreenshot({});
    m_onFeedback = nullptr;
}

void FeedbackOverlay::capture()
{
    if (!m_args.child)
        return;
    const QSize logical = m_args.child->size();
    QImage image(logical * m_args.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_args.pixelRatio);
    image.fill(Qt::transparent);
    m_args.child->render(&image);
    m_canvas->setScreenshot(std::move(image));
}

void FeedbackOverlay::setMode(Mode mode)
{
    // Back from the live application: freeze what it shows now.
    if (m_open && mode == Mode::draw && m_mode == Mode::navigate)
        capture();
    m_mode = mode;
    m_draw->setChecked(mode == Mode::draw);
    m_navigate->setChecked(mode == Mode::navigate);
    m_canvas->setVisible(mode == Mode::draw);
    placeChildren();
}

void FeedbackOverlay::placeChildren()
{
    if (m_args.child)
        m_args.child->setGeometry(rect());
    // At least its share of the window, more when larger text needs it, never all of it.
    const int wanted = m_form ? m_form->sizeHint().height() : 0;

    const int sheet =
        std::min(std::max(wanted, int(height() * kSheetShare)), int(height() * kSheetMaxShare));
    const int bar = std::max(st::feedbackOverlay.barHeight, m_bar->sizeHint().height());
    const int panelTop = m_mode == Mode::draw ? 0 : std::max(0, height() - sheet - bar);
    m_panel->setGeometry(0, panelTop, width(), height() - panelTop);
    const int panelHeight = m_panel->height();
    m_bar->setGeometry(0, 0, width(), bar);
    m_sheet->setGeometry(0, panelHeight - sheet, width(), sheet);
    m_canvas->setGeometry(8, bar, width() - 16, std::max(0, panelHeight - sheet - bar - 8));
}

bool FeedbackOverlay::event(QEvent *event)
{
    // Larger text: the mode buttons and the sheet grow. The screenshot stays as it was
    // frozen, with the drawing on it.
    if (event->type() == appearanceChangeEvent()) {
        const QFont font =
            smSemibold(VornaColors::brandGold).font(MediaSettings::of(this).textScale);
        for (QAbstractButton *button : {m_navigate, m_draw}) {
            button->setFont(font);
            button->updateGeometry();
        }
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

QCoro::Task<void> FeedbackOverlay::handOver(QString text)
{
    const QPointer<FeedbackOverlay> self(this);
    // Copies in the frame: the overlay may be closed while the handler runs.
    const FeedbackHandler handler = m_onFeedback;
    if (!handler)
        co_return;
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
