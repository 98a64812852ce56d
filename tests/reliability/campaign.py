"""What the reliability scripts share: the driver, the throw-away PostgreSQL
server and the databases the runs work on, and a summary line per part."""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("REZORI_BUILD_DIR", os.path.join(TOP, "build"))
DRIVER = os.path.join(BUILD, "tests", "reliability", "reliability_driver")
ENGINES = ("sqlite", "pg")


def build_driver():
    subprocess.run([os.path.join(TOP, "scripts", "build.sh"), "--target", "reliability_driver"], check=True,
                   stdout=subprocess.DEVNULL)


def driver(*arguments, **options):
    """Runs the driver to its end; returns the completed process."""
    return subprocess.run([DRIVER, *map(str, arguments)], capture_output=True, text=True, **options)


def start_driver(*arguments):
    return subprocess.Popen([DRIVER, *map(str, arguments)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


class PostgresServer:
    """The throw-away server of scripts/pg-test-server.sh, with its
    variables in this process's environment for the driver."""

    def __init__(self):
        out = subprocess.run([os.path.join(TOP, "scripts", "pg-test-server.sh"), "start"], check=True,
                             capture_output=True, text=True).stdout
        for name, value in re.findall(r"export (\w+)='?([^'\n]*)'?", out):
            os.environ[name] = value
        self.folder = os.environ["REZORI_TEST_PG_DIR"]
        self.port = os.environ["REZORI_TEST_PG_PORT"]
        bins = sorted(d for d in os.listdir("/usr/lib/postgresql"))
        self.pg_ctl = os.path.join("/usr/lib/postgresql", bins[-1], "bin", "pg_ctl")

    def stop_server(self):
        """Stops the server as an operator would (fast shutdown)."""
        subprocess.run([self.pg_ctl, "-D", os.path.join(self.folder, "data"), "-m", "fast", "-w", "stop"],
                       check=True, stdout=subprocess.DEVNULL)

    def start_server(self):
        options = (f"-p {self.port} -k {self.folder} -c listen_addresses=127.0.0.1 -c fsync=off "
                   "-c synchronous_commit=off -c full_page_writes=off")
        subprocess.run([self.pg_ctl, "-D", os.path.join(self.folder, "data"), "-l",
                        os.path.join(self.folder, "server.log"), "-w", "-o", options, "start"],
                       check=True, stdout=subprocess.DEVNULL)

    def close(self):
        subprocess.run([os.path.join(TOP, "scripts", "pg-test-server.sh"), "stop", self.folder], check=False)


class Campaign:
    """A work folder, the PostgreSQL server when an engine needs it, and the
    databases made for the runs; everything goes with close()."""

    def __init__(self, engines):
        self.work = tempfile.mkdtemp(prefix="rezori-reliability.")
        self.server = PostgresServer() if "pg" in engines else None

    def database(self, engine, name):
        spec = f"sqlite:{self.work}/{name}.db" if engine == "sqlite" else f"pg:rel_{name}_{random.randrange(1 << 30)}"
        result = driver("prepare", spec)
        if result.returncode != 0:
            sys.exit(f"cannot prepare {spec}: {result.stderr}")
        return spec

    def folder(self, *parts):
        path = os.path.join(self.work, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    def close(self):
        if self.server:
            self.server.close()
        shutil.rmtree(self.work, ignore_errors=True)


def engines_argument(parser):
    parser.add_argument("--engines", default=",".join(ENGINES),
                        help="database engines, comma-separated (sqlite, pg)")


def report(part, started, runs, faults, details=""):
    print(f"{part}: {runs} runs, {faults} with faults, {time.monotonic() - started:.0f} s{details}", flush=True)
