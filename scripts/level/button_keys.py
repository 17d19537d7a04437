"""The one way both scene builders give a button its keys."""


def shortcuts(keys):
    """The components that make each of `keys` ("escape", "gamepad a") click the button they sit beside."""
    return [{"type": "ButtonShortcut", "key": key} for key in keys]
