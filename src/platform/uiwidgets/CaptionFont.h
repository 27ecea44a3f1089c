// The font of the windows' labels. A label measures its caption as one run of text, kerned
// throughout, but draws a caption with an access key as three runs split around the underlined
// letter, and the kerning across the splits is lost ("&Tamaño": the "T" and the "a" no longer
// tuck together): the drawn text is up to two pixels wider than the label, and its last letter
// loses its right edge. Labels drawn without kerning measure exactly as they draw.
#pragma once

namespace ui {
// Labels (every QLabel) use the application's font without kerning. Called once the
// application object and its font exist; setting the application font again afterwards drops it.
void useUnkernedLabelFont();
} // namespace ui
