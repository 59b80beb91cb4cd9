"""Shared fixtures: the command-line program and the engine library the
package is compared with (paths from the test's environment)."""

import json
import os
import subprocess

import pytest


def _path(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} is not set")
    return path


@pytest.fixture(scope="module")
def cli():
    """Runs `pravelt ARGS...` and returns its standard output."""
    program = _path("PRAVELT_CLI")

    def run(*args):
        return subprocess.run([program, *args], check=True, capture_output=True,
                              text=True).stdout

    return run


@pytest.fixture(scope="module")
def cli_json(cli):
    """Runs `pravelt ARGS... --json` and returns the one JSON object."""
    return lambda *args: json.loads(cli(*args, "--json"))


@pytest.fixture(scope="module")
def engine_path():
    return _path("PRAVELT_ENGINE")


@pytest.fixture(scope="module")
def stackups():
    return _path("PRAVELT_STACKUPS")


def pytest_configure(config):
    # scikit-rf 0.15 imports names that newer SciPy marks deprecated.
    config.addinivalue_line("filterwarnings", "ignore::DeprecationWarning:skrf.*")
