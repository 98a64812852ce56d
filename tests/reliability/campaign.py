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
BUILT_DRIVER = os.path.join(BUILD, "tests", "reliability", "reliability_driver")
# The runs use a copy, so that a build during a long campaign changes nothing.
DRIVER = os.path.join(tempfile.gettempdir(), f"rezori-reliability-driver.{os.getpid()}")
ENGINES = ("sqlite", "pg")


def build_driver():
    subprocess.run([os.path.join(TOP, "scripts", "build.sh"), "--target", "reliability_driver"], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.copy2(BUILT_DRIVER, DRIVER)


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

    def owner(self):
        """pg_ctl runs as the cluster's owner: postgres when started by root."""
        return ["runuser", "-u", "postgres", "--"] if os.geteuid() == 0 else []

    def stop_server(self):
        """Stops the server as an operator would (fast shutdown)."""
        subprocess.run([*self.owner(), self.pg_ctl, "-D", os.path.join(self.folder, "data"), "-m", "fast", "-w", "stop"],
                       check=True, stdout=subprocess.DEVNULL)

    def start_server(self):
        options = (f"-p {self.port} -k {self.folder} -c listen_addresses=127.0.0.1 -c fsync=off "
                   "-c synchronous_commit=off -c full_page_writes=off")
        subprocess.run([*self.owner(), self.pg_ctl, "-D", os.path.join(self.folder, "data"), "-l",
                        os.path.join(self.folder, "server.log"), "-w", "-o", options, "start"],
                       check=True, stdout=subprocess.DEVNULL)

    def close(self):
        subprocess.run([os.path.join(TOP, "scripts", "pg-test-server.sh"), "stop", self.folder], check=False)


class CupsServer:
    """The private scheduler of scripts/cups-test-server.sh, its queue
    "rezori" the default destination of this process's children."""

    def __init__(self):
        out = subprocess.run([os.path.join(TOP, "scripts", "cups-test-server.sh"), "start"], check=True,
                             capture_output=True, text=True).stdout
        variables = dict(re.findall(r"export (\w+)='?([^'\n]*)'?", out))
        self.folder = variables["REZORI_TEST_CUPS_DIR"]
        os.environ["CUPS_SERVER"] = variables["REZORI_TEST_CUPS_SERVER"]
        subprocess.run(["lpadmin", "-d", "rezori"], check=True, stdout=subprocess.DEVNULL)

    def close(self):
        subprocess.run([os.path.join(TOP, "scripts", "cups-test-server.sh"), "stop", self.folder], check=False)


class Campaign:
    """A work folder, the PostgreSQL server when an engine needs it, and the
    databases made for the runs; everything goes with close()."""

    def __init__(self, engines, printing=False):
        self.work = tempfile.mkdtemp(prefix="rezori-reliability.")
        # The driver is a GUI application on the offscreen platform.
        os.environ.setdefault("XDG_RUNTIME_DIR", self.folder("runtime"))
        os.chmod(os.environ["XDG_RUNTIME_DIR"], 0o700)
        self.server = PostgresServer() if "pg" in engines else None
        self.printer = CupsServer() if printing else None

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
        if self.printer:
            self.printer.close()
        shutil.rmtree(self.work, ignore_errors=True)
        if os.path.exists(DRIVER):
            os.remove(DRIVER)


def engines_argument(parser):
    parser.add_argument("--engines", default=",".join(ENGINES),
                        help="database engines, comma-separated (sqlite, pg)")


def report(part, started, runs, faults, details="", unit="runs"):
    print(f"{part}: {runs} {unit}, {faults} with faults, {time.monotonic() - started:.0f} s{details}", flush=True)
