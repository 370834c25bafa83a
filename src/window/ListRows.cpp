#include "window/ListRows.h"

#include <QFontMetricsF>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

void fitRowsToWidestEntry(QListWidget& list)
{
    const int rows = list.count();
    if (rows == 0) {
        list.setGridSize({});
        return;
    }
    // Measuring each of thousands of names would cost the start-up milliseconds: plain ASCII
    // names are summed from their letters' advances, which leave out kerning and ligatures and
    // so never come out narrower than the name is drawn. Each letter is measured when first met,
    // as measuring one loads its glyph from the font.
    const QFontMetricsF metrics(list.font());
    std::array<std::optional<qreal>, 128> ascii{};
    const auto width = [&](const QString& name) {
        qreal sum = 0;
        for (const QChar letter : name) {
            if (letter.unicode() >= ascii.size())
                return metrics.horizontalAdvance(name);
            std::optional<qreal>& advance = ascii[letter.unicode()];
            if (!advance)
                advance = metrics.horizontalAdvance(letter);
            sum += *advance;
        }
        return sum;
    };
    qreal widest = 0;
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, width(list.item(row)->text()));
    // The row's margins and height as the list draws one.
    const QListWidgetItem* last = list.item(rows - 1);
    const QSize drawn = list.sizeHintForIndex(list.indexFromItem(last));
    const int margins = drawn.width() - int(std::ceil(metrics.horizontalAdvance(last->text())));
    list.setGridSize(QSize(int(std::ceil(widest)) + std::max(margins, 0), drawn.height()));
}

QString listEntry(const QListWidget* list, int index)
{
    if (index < 0 || index >= list->count())
        return {};
    return list->item(index)->text();
}
