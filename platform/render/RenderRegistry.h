#pragma once
#include <algorithm>
#include <vector>

class Camera;
class Light;
class Renderer;

/// The enabled cameras, lights and renderers, in the order they were enabled. Components add themselves
/// in OnEnable and leave in OnDisable, so drawing never searches the world.
struct RenderRegistry {
    /// Enabled cameras.
    static std::vector<Camera*>& Cameras();
    /// Enabled lights.
    static std::vector<Light*>& Lights();
    /// Enabled renderers of every kind.
    static std::vector<Renderer*>& Renderers();

    /// Adds an item once.
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    /// Sorts a short list, keeping equal items in their order, without the scratch memory that
    /// std::stable_sort takes each call.
    template <class T, class Less>
    static void SortStable(std::vector<T*>& list, Less less) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            T* item = list[i];
            std::size_t j = i;
            for (; j > 0 && less(item, list[j - 1]); --j)
                list[j] = list[j - 1];
            list[j] = item;
        }
    }
    /// Removes an item, keeping the order of the others.
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};
