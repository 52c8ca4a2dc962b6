/*
 * Gives records typed access to the cells of the current row and writes the error lines for bad
 * data. A record's LoadByLine sets the row first, then its getters look cells up through Cell. The
 * row pointer is shared by all records, so one record must finish reading before the next begins.
 */
#include "game/tables/RefBase.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

namespace game {

// Keeps only the row's address, not a copy; the line number, unlike the row, belongs to this
// record.
void RefBase::LoadByLine(const TextRow& _value, int _line) {
    lineValue = &_value;
    line = _line;
}

const std::string* RefBase::Cell(std::string_view key) {
    return lineValue == nullptr ? nullptr : lineValue->Find(key);
}

void RefBase::LogFieldError(std::string_view key, std::string_view found) const {
    engine::Log::Error(fmt::format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", GetTypeName(), line, key, TableText::Excerpt(found)));
}

// Logs first, since the exception carries the type and column but not the line number.
void RefBase::RejectMissingColumn(std::string_view key) const {
    LogFieldError(key, "");
    throw TableRowError(fmt::format("{0} has no column {1}", GetTypeName(), key));
}

// Only a missing column, or no current row, is logged here; a cell that does not parse gives 0
// without a line from this method.
int32_t RefBase::GetInt(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) {
        LogFieldError(key, "");
        return 0;
    }
    int32_t value = 0;
    return TableText::ParseInt32(*cell, value) ? value : 0;
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) {
        LogFieldError(key, "");
        return 0;
    }
    float value = 0;
    return TableText::ParseFloat(*cell, value) ? value : 0;
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) {
        LogFieldError(key, "");
        return false;
    }
    // An empty cell counts as false without an error, while other text that does not parse is
    // logged below.
    if (cell->empty()) return false;
    bool value = false;
    if (TableText::ParseBool(*cell, value)) return value;
    LogFieldError(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) {
        LogFieldError(key, "");
        return {};
    }
    return *cell;
}

void RefBase::LogEnumError(std::string_view key, std::string_view shortName, std::string_view text) {
    engine::Log::Error(
        fmt::format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key, shortName, TableText::Excerpt(text)));
}

void RefBase::LogParseFailure(std::string_view typeName, std::string_view text, std::string_view why) {
    engine::Log::Error(fmt::format("ParseValue type:{0}, value:{1}, failed: {2}", typeName, TableText::Excerpt(text), why));
}

void RefBase::LogEmptySource(std::string_view orgi) {
    engine::Log::Error(fmt::format("原字符串{0}：为空", TableText::Excerpt(orgi)));
}

void RefBase::LogSourceConversion(std::string_view orgi) {
    engine::Log::Error(fmt::format("字符串转换失败,原字符串为{0}", TableText::Excerpt(orgi)));
}

} // namespace game
