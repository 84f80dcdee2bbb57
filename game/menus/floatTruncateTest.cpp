/*
 * Formats a fixed float and writes it to a label at start and on each update.
 */
#include "game/menus/floatTruncateTest.h"

#include <cstdio>

#include "render/TextLabel.h"
#include "scene/Describe.h"

namespace nitro {

void floatTruncateTest::describe(Describe<floatTruncateTest>& d) {
    d.field("guiText", &floatTruncateTest::guiText);
}

void floatTruncateTest::start() { write(); }
void floatTruncateTest::update() { write(); }

void floatTruncateTest::write() {
    // Index 1 is used, so the list needs two entries and the second must be set; otherwise nothing
    // is written.
    if (guiText.size() < 2 || !guiText[1]) return;
    const float value = 0.3322244f;  // bit pattern 3EAA1951
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    guiText[1]->setText(text);
}

}  // namespace nitro
