#pragma once

#include "platform/ui/forms.h"

#include <QString>

#include <functional>

class FormWindow;

// Windows loaded by name: a loader returns the window, created and loaded on first use
// (Forms::get<T>()). Registering an empty loader forgets the name.
using FormLoader = std::function<FormWindow*()>;
void registerFormLoader(const QString& name, FormLoader loader);
// The loaded window of that name, else a newly loaded one; nullptr when no loader knows it.
FormWindow* loadForm(const QString& name);

// The loader of a window that reads what it shows: nullptr where it could not (its load said why),
// with nothing left loaded, so that the next command reads again.
template <class T>
T* loadReadable()
{
    T* window = Forms::get<T>();
    if (!window->loadFailed())
        return window;
    window->unload();
    return nullptr;
}
