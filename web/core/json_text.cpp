#include "web/core/json_text.h"

#include "grading/json_writer.h"

namespace zanto::web {

// The grader's JSON string rule, so that the page and zanto-cli escape alike.
void appendJsonString(std::string &out, std::string_view text)
{
    out += zanto::jsonString(text);
}

} // namespace zanto::web
