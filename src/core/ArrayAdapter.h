// A minimal list-adapter interface, and an adapter over a shared list of rows. The adapter does
// not copy the list: rows added or removed through it change the caller's list, and the reverse.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalInit.h"

class ListAdapter {
public:
    virtual ~ListAdapter() = default;
    virtual int GetCount() = 0;
};

template <class T>
class ArrayAdapter : public ListAdapter {
public:
    // Over a list of its own, empty.
    ArrayAdapter() : _dataList(std::make_shared<std::vector<T>>()) {}
    // Over the caller's list; a missing list is logged and replaced by an empty one.
    explicit ArrayAdapter(std::shared_ptr<std::vector<T>> dataList)
        : _dataList(std::move(dataList)) {
        if (!_dataList) {
            GlobalInit::LogError("ArrayAdapter: no list given; using an empty one");
            _dataList = std::make_shared<std::vector<T>>();
        }
    }

    int GetCount() override { return static_cast<int>(_dataList->size()); }
    virtual void AddItem(T element) { _dataList->push_back(std::move(element)); }
    virtual void AddMany(const std::vector<T>& rows) {
        _dataList->insert(_dataList->end(), rows.begin(), rows.end());
    }
    virtual void Clear() { _dataList->clear(); }
    // The row at `index`; a default row (logged) outside the list.
    virtual T GetItem(int index) {
        if (!InRange(index, "GetItem")) return T{};
        return (*_dataList)[static_cast<size_t>(index)];
    }
    // Inserts at `index` (0 .. count); other indexes are logged and ignored.
    virtual void Insert(int index, T element) {
        if (index != GetCount() && !InRange(index, "Insert")) return;
        _dataList->insert(_dataList->begin() + index, std::move(element));
    }
    // Removes the first row equal to `element`.
    virtual void RemoveItem(const T& element) {
        if (_dataList->empty()) return;
        if constexpr (std::equality_comparable<T>) {
            for (auto it = _dataList->begin(); it != _dataList->end(); ++it) {
                if (*it == element) {
                    _dataList->erase(it);
                    return;
                }
            }
        } else {
            GlobalInit::LogError("ArrayAdapter: rows of this type cannot be compared");
        }
    }
    // Removes the row at `index`; an index outside the list is logged and ignored.
    virtual void RemoveItemAt(int index) {
        if (_dataList->empty() || !InRange(index, "RemoveItemAt")) return;
        _dataList->erase(_dataList->begin() + index);
    }

    const std::shared_ptr<std::vector<T>>& list() const { return _dataList; }

protected:
    std::shared_ptr<std::vector<T>> _dataList;

private:
    bool InRange(int index, const char* operation) {
        if (index >= 0 && index < GetCount()) return true;
        GlobalInit::LogError(std::string("ArrayAdapter.") + operation + ": index " +
                             std::to_string(index) + " is outside the " +
                             std::to_string(GetCount()) + " rows");
        return false;
    }
};
