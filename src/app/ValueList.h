#pragma once
// Named integers read from a text file of name=value lines.
#include <memory>
#include <string>
#include <vector>

struct TValue {
    std::string name;
    int value = 0;

    static std::shared_ptr<TValue> Create(const std::string& name, int value);
    std::string Text() const; // name=value
    void PrintValue() const;
};

class TValueList {
  public:
    std::vector<std::shared_ptr<TValue>> Values;

    // A new list read from `path`; a missing file is a fatal report.
    static std::shared_ptr<TValueList> Create(const std::string& path);
    void AddTValue(std::shared_ptr<TValue> value);
    int AddValue(const std::string& name, int value);
    // Null past the end.
    std::shared_ptr<TValue> GetValueByIndex(int index) const;
    // The first value with exactly that name (case counts), or null.
    std::shared_ptr<TValue> GetValueByName(const std::string& name) const;
    void PrintList() const;
    void Read(const std::string& path);
    // Appends a pair for each line: the text before the first "=" and the number after it.
    void ReadLines(const std::vector<std::string>& lines);

    std::size_t Count() const { return Values.size(); }
};
