/*
 * Builds a list of named integers from text and looks entries up by position or name. Create makes
 * an empty list and hands it to Read, which collects the lines of the file and passes them to
 * ReadLines; each line then goes through AddValue and AddTValue. Reading appends, so a second Read
 * on the same list keeps the earlier pairs.
 */
#include "app/ValueList.h"

#include <cstdio>

#include "app/ErrorReport.h"
#include "app/IniFile.h"
#include "platform/Files.h"

std::shared_ptr<TValue> TValue::Create(const std::string& name, int value) {
    auto v = std::make_shared<TValue>();
    v->name = name;
    v->value = value;
    return v;
}

std::string TValue::Text() const {
    return name + "=" + std::to_string(value);
}

void TValue::PrintValue() const {
    std::printf("%s\n", Text().c_str());
}

std::shared_ptr<TValueList> TValueList::Create(const std::string& path) {
    auto list = std::make_shared<TValueList>();
    list->Read(path);
    return list;
}

void TValueList::AddTValue(std::shared_ptr<TValue> value) {
    // Nulls are dropped, so lookups and printing can dereference the entries added here without a
    // test.
    if (value) Values.push_back(std::move(value));
}

int TValueList::AddValue(const std::string& name, int value) {
    AddTValue(TValue::Create(name, value));
    return 0;
}

std::shared_ptr<TValue> TValueList::GetValueByIndex(int index) const {
    if (index < 0 || std::size_t(index) >= Values.size()) return nullptr;
    return Values[std::size_t(index)];
}

std::shared_ptr<TValue> TValueList::GetValueByName(const std::string& name) const {
    for (const auto& v : Values)
        if (v->name == name) return v;
    return nullptr;
}

void TValueList::PrintList() const {
    for (const auto& v : Values)
        v->PrintValue();
}

void TValueList::ReadLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::size_t eq = line.find('=');
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        // Without "=", eq is npos and substr(0, npos) takes the whole line as the name. "a=b=3"
        // splits at the first "=", into "a" and "b=3".
        AddValue(line.substr(0, eq), ReadLenientInt(value));
    }
}

void TValueList::Read(const std::string& path) {
    plat::ByteReader reader = ReadFileChecked(path);
    std::vector<std::string> lines;
    while (!reader.eof())
        lines.push_back(reader.readLine());
    ReadLines(lines);
}
