// The text of the EditorError that an action throws, or "no error": lets a table of cases say
// which failure each one meets.
#pragma once

#include "rom/EditorError.h"

#include <functional>
#include <string>

inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EditorError& error) {
        return error.what();
    }
    return "no error";
}
