#include "window/ListRows.h"

#include <QFontMetricsF>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cmath>

void fitRowsToWidestEntry(QListWidget& list)
{
    const int rows = list.count();
    if (rows == 0) {
        list.setGridSize({});
        return;
    }
    // Measuring each of thousands of names would cost the start-up milliseconds: plain ASCII
    // names are summed from their letters' advances, which leave out kerning and ligatures and
    // so never come out narrower than the name is drawn.
    const QFontMetricsF metrics(list.font());
    std::array<qreal, 128> ascii{};
    for (char16_t letter = 0; letter < ascii.size(); ++letter)
        ascii[letter] = metrics.horizontalAdvance(QChar(letter));
    const auto width = [&](const QString& name) {
        qreal sum = 0;
        for (const QChar letter : name) {
            if (letter.unicode() >= ascii.size())
                return metrics.horizontalAdvance(name);
            sum += ascii[letter.unicode()];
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
