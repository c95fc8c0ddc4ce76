#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log. Every line is kept (up to a bound) so tests and
// automation scripts can assert exact texts.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Lines below this level are kept but not printed.
    static void SetPrintLevel(Level level);
    static void SetPrinting(bool on);

    static const std::vector<Line>& Lines();
    static bool Contains(std::string_view text);
    static void Clear();

  private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
