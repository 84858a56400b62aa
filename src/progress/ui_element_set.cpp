/*
 * Walks the keys found in the file and hands each value to the codec of the matching member's
 * type. A member whose key is absent is not written at all, which is how the struct's defaults
 * survive a partly filled group.
 */
#include "progress/ui_element_set.hpp"

void zv::FieldCodec<zorvane::UiElementSet>::read(const Json& j, zorvane::UiElementSet& v, LoadContext& c) {
    if (!j.is_object()) c.fail("expected an element group object, found " + zv::excerpt(j));
    for (const auto& [key, value] : j.items()) {
        // Key names are matched exactly, so "delay" is an unknown key while "Delay" is read.
        if (key == "elements")
            FieldCodec<std::vector<Handle<Object>>>::read(value, v.elements, c);
        else if (key == "distance")
            FieldCodec<float>::read(value, v.distance, c);
        else if (key == "time")
            FieldCodec<float>::read(value, v.time, c);
        else if (key == "Delay")
            FieldCodec<float>::read(value, v.Delay, c);
        else if (key == "elementsDelay")
            FieldCodec<float>::read(value, v.elementsDelay, c);
        else if (key == "needFade")
            FieldCodec<bool>::read(value, v.needFade, c);
        else
            c.fail("unknown element group key '" + key + "'");
    }
}
