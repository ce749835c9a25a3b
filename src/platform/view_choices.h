#pragma once

#include <QString>

namespace quillox::platform {

// Choices the user made about what the windows show (a pane shown or hidden), kept between runs
// in the program's settings file in the XDG configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). A choice never made, or one the file holds damaged or cannot give, reads as the
// default given.
bool rememberedChoice(const QString& key, bool byDefault);

// Keeps the choice for the next run. Throws UserError when the settings file cannot be written.
void rememberChoice(const QString& key, bool chosen);

} // namespace quillox::platform
