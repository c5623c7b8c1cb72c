/*
 * Builds the curved header with the picker's title, back button and address field, and turns user
 * input into the callbacks in Args, each of which may be empty. Typing reaches onEdited through
 * the editor's textEdited signal, while a mouse press reaches onPressed through an event filter.
 * The title's top margin depends on theme and text scale, so it is computed in the constructor and
 * again on appearance changes and on show.
 */
#include "map_picker_header.h"

#include "core/frame/app_bar_button.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/kit_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kHeaderCornerRadius = 28;
constexpr int kHeaderSide = 16;
constexpr int kHeaderTitleLines = 2;

TextStyle headerTitleStyle(const VornaTheme &theme)
{
    return xlSemibold(theme.accent);
}

}  // namespace

// m_args is declared before the child widgets, so it already holds the moved arguments when
// m_field reads the address controller from it. The children start without a parent; adding them
// to the layouts gives them to this widget.
MapPickerHeader::MapPickerHeader(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
    , m_back(new AppBarButton(VornaIcon{QStringLiteral("arrow_back")},
                              [this] {
                                  if (m_args.onBack)
                                      m_args.onBack();
                              }))
    , m_title(new KitText({.style = headerTitleStyle, .maxLines = kHeaderTitleLines}))
    , m_field(new SearchField({.controller = m_args.address}))
    , m_titleColumn(new QVBoxLayout)
{
    setMinimumHeight(kMinimumHeight);
    // Taller than its minimum when the title wraps at a large text scale.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 8, kHeaderSide, kHeaderSide + 8);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(m_back, 0, Qt::AlignTop);
    m_titleColumn->addWidget(m_title);
    row->addLayout(m_titleColumn, 1);
    column->addLayout(row);
    column->addStretch(1);
    auto *fieldRow = new QHBoxLayout;
    // The column already insets 4 on the left, so 12 more puts the field 16 from the edge, equal
    // to its right margin.
    fieldRow->setContentsMargins(kHeaderSide - 4, 0, 0, 0);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);

    QLineEdit *editor = m_field->editor();
    // textEdited fires for typing but not for setText, so an address written by the program is not
    // reported as user input.
    connect(editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_args.onEdited)
            m_args.onEdited(text);
    });
    editor->installEventFilter(this);
    alignTitle();
}

void MapPickerHeader::setTexts(const QString &title, const QString &hint, const QString &back)
{
    m_title->setText(title);
    setAccessibleName(title);
    m_field->setAccessibleName(hint);
    m_field->setHint(hint);
    m_back->setToolTip(back);
    m_back->setAccessibleName(back);
}

void MapPickerHeader::showTextStart()
{
    // A focused editor is left alone, so the cursor does not jump while the user types.
    if (!m_field->editor()->hasFocus())
        m_field->editor()->setCursorPosition(0);
}

void MapPickerHeader::alignTitle()
{
    // Half the height difference between button and first line: a 48-pixel button and a 28-pixel
    // line give a top margin of 10. A line taller than the button would give a negative value,
    // which is held at 0.
    const qreal line = headerTitleStyle(theme()).lineHeight(textScale());
    m_titleColumn->setContentsMargins(0, qMax(0, qRound((m_back->sizeHint().height() - line) / 2)),
                                      0, 0);
}

void MapPickerHeader::appearanceChanged()
{
    KitWidget::appearanceChanged();
    alignTitle();
}

void MapPickerHeader::showEvent(QShowEvent *event)
{
    // Made before it joined the page: the text scale is the page's only now.
    alignTitle();
    KitWidget::showEvent(event);
}

bool MapPickerHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed here; the base class still decides whether it goes on to the
    // editor.
    if (watched == m_field->editor() && event->type() == QEvent::MouseButtonPress &&
        m_args.onPressed)
        m_args.onPressed();
    return KitWidget::eventFilter(watched, event);
}

void MapPickerHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    path.lineTo(box.right(), box.bottom() - kHeaderCornerRadius);
    path.quadTo(box.bottomRight(), {box.right() - kHeaderCornerRadius, box.bottom()});
    path.lineTo(box.left() + kHeaderCornerRadius, box.bottom());
    path.quadTo(box.bottomLeft(), {box.left(), box.bottom() - kHeaderCornerRadius});
    path.closeSubpath();
    painter.fillPath(path, theme().primary);
}

}  // namespace vorna
