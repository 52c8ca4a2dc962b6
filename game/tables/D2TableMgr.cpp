#include "game/tables/D2TableMgr.h"

// Asset.h needs GameObject complete (its prefab asset reads a Ref<GameObject> inline).
#include "engine/core/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <vector>

namespace game {
namespace {

// The text of the failure logged for a row whose key text is already taken.
constexpr std::string_view DUPLICATE_KEY = "An item with the same key has already been added.";

constexpr size_t RESERVED_ROWS_MAX = 1 << 16;

// Walks the non-empty pieces between line feeds, numbering them from 1.
template <class F>
void ForEachLine(std::string_view text, F&& visit) {
    int n = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start && !visit(++n, text.substr(start, end - start))) return;
        start = end + 1;
    }
}

std::vector<std::string> FieldNames(std::string_view line) {
    std::vector<std::string> names;
    for (std::string_view cell : TableText::Split(line, '\t')) names.emplace_back(TableText::Trim(cell));
    return names;
}

// The row's cells in field slot order, trimmed; a missing trailing cell reads as empty.
std::vector<std::string> RowCells(const TableFields& fields, const std::vector<std::string_view>& cells) {
    std::vector<std::string> out;
    out.reserve(fields.Count());
    for (size_t slot = 0; slot < fields.Count(); ++slot) {
        const size_t column = fields.SourceColumn(slot);
        out.emplace_back(column < cells.size() ? TableText::Trim(cells[column]) : std::string_view());
    }
    return out;
}

class TableReader {
public:
    TableReader(std::string_view name, int fieldLine, int contentLine, size_t maxRows)
        : name(name), fieldLine(fieldLine), contentLine(contentLine) {
        table.Reserve(maxRows);
    }

    // False stops the walk.
    bool Line(int n, std::string_view line) {
        if (TableText::Trim(line).empty()) return true;
        if (n == fieldLine) {
            fields = std::make_shared<TableFields>(FieldNames(line));
            return true;
        }
        if (n < contentLine) return true;
        if (fields == nullptr) {
            engine::Log::Error(
                fmt::format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, name));
            return false;
        }
        Row(n, line);
        return true;
    }

    TextTable Take() { return std::move(table); }

private:
    void Row(int n, std::string_view line) {
        cells.clear();
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        if (cells.size() < 2 && cells.size() < fields->ColumnCount()) {
            engine::Log::Error(fmt::format("这是一个空行,表:{0} , 行:{1}", name, n));
            return;
        }
        std::string key(cells.front());
        if (!table.Add(key, TextRow(fields, RowCells(*fields, cells))))
            engine::Log::Error(fmt::format("{0} {1} : 键:{2} , 行:{3}", DUPLICATE_KEY, name, TableText::Excerpt(key), n));
    }

    std::string_view name;
    int fieldLine;
    int contentLine;
    std::shared_ptr<const TableFields> fields;
    std::vector<std::string_view> cells;
    TextTable table;
};

} // namespace

TextTable D2TableMgr::LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine) {
    if (tableText == nullptr) return {};
    // Messages name the file ("refdata/shop.txt"), so that a designer knows which one to open.
    std::string name = tableText->path;
    if (const size_t dot = tableText->file.find_last_of('.');
        dot != std::string::npos && tableText->file.find('/', dot) == std::string::npos)
        name += tableText->file.substr(dot);
    return LoadTableByText(name, tableText->text, fieldLine, contentLine);
}

TextTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
    // An editor's encoding signature is not content, and ill-formed bytes read as
    // U+FFFD, as a text decoder would give them.
    std::string_view text = TableText::WithoutBom(tableText);
    std::string cleaned;
    if (!TableText::IsValidUtf8(text)) {
        cleaned = TableText::ToValidUtf8(text);
        text = cleaned;
    }
    // Room for a row per line, up to a bound: a text of blank lines or repeated keys
    // must not make the table reserve far more than it will hold.
    const size_t lines = std::count(text.begin(), text.end(), '\n') + 1;
    TableReader reader(tableName, fieldLine, contentLine, std::min<size_t>(lines, RESERVED_ROWS_MAX));
    ForEachLine(text, [&](int n, std::string_view line) { return reader.Line(n, line); });
    return reader.Take();
}

std::string D2TableMgr::TableNameOf(std::string_view typeName) {
    std::string name(typeName.substr(std::min<size_t>(3, typeName.size())));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

void D2TableMgr::LogRowFailure(std::string_view tableName, int line, std::string_view failure) {
    engine::Log::Error(failure);
    engine::Log::Error(
        fmt::format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", tableName, line));
}

void D2TableMgr::LogLoaded(std::string_view tableName, size_t count) {
    engine::Log::Info(fmt::format("LoadTable:<{0}> end !!! cnt:{1}", tableName, count));
}

} // namespace game
