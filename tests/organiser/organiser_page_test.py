"""The organisers' page in a real browser: Debian's Chromium, headless, driven by selenium,
against the fairo-server binary on a free loopback port in a temporary folder.

Usage: organiser_page_test.py SERVER APP [unittest arguments]
With FAIRO_SCREENSHOTS=DIR the views are also saved there at 1280 x 800 and 390 x 844.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions as seen
from selenium.webdriver.support.ui import WebDriverWait

SERVER = APP = ""
ORGANISER = ("boss@fairo.test", "organiser pass")
DEMO = ("demo@fairo.test", "fairo-demo")


class Server:
    """fairo-server with the demo data and one organiser, over plain HTTP on loopback."""

    def __init__(self, folder):
        self.folder = folder
        data = os.path.join(folder, "server")
        password_file = os.path.join(folder, "organiser-password")
        with open(password_file, "w") as out:
            out.write(ORGANISER[1] + "\n")
        subprocess.run([SERVER, "user", "add", "--data-dir", data, "--email", ORGANISER[0],
                        "--name", "Olga Organiser", "--password-file", password_file, "--organiser"],
                       check=True, capture_output=True)
        self.log = open(os.path.join(folder, "server.log"), "w")
        self.process = subprocess.Popen(
            [SERVER, "--data-dir", data, "--seed-demo", "--insecure-http", "--port", "0"],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.port = int(self.process.stdout.readline())
        self.base = "http://127.0.0.1:%d" % self.port

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        self.process.stdout.close()
        self.log.close()

    def request(self, method, path, form=None, headers=None):
        """(status, JSON body) of one request."""
        body = urllib.parse.urlencode(form).encode() if form is not None else None
        request = urllib.request.Request(self.base + path, data=body, method=method,
                                         headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=30) as reply:
                return reply.status, json.load(reply)
        except urllib.error.HTTPError as error:
            return error.code, json.load(error)

    def organiser_headers(self):
        """The headers of an organiser's change, as the page sends them: cookie and CSRF token."""
        body = urllib.parse.urlencode({"email": ORGANISER[0], "password": ORGANISER[1]}).encode()
        request = urllib.request.Request(self.base + "/organiser/api/sign-in", data=body)
        with urllib.request.urlopen(request, timeout=30) as reply:
            cookie = reply.headers["Set-Cookie"].split(";")[0]
            return {"Cookie": cookie, "X-CSRF-Token": json.load(reply)["data"]["csrf"]}

    def app_sign_in(self, email, password):
        """(status, reply) of the participants' sign-in, as the app makes it."""
        return self.request("POST", "/admin/api/login",
                            {"email": email, "password": password, "device_name": "My Device",
                             "device_type": "Mobile", "device_id": "xxxx"})


def start_browser(folder):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--user-data-dir=" + os.path.join(folder, "profile"), "--window-size=1280,800",
                     "--lang=en-GB"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(30)
    return driver


class PageTestCase(unittest.TestCase):
    """One server and one browser for a class of tests; each test starts on a fresh page."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="fairo-organiser-")
        cls.server = Server(cls.folder)
        cls.browser = start_browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.delete_all_cookies()
        self.open("")

    # --- helpers -----------------------------------------------------------------------------

    def open(self, view):
        self.browser.get(self.server.base + "/organiser/#" + view)
        self.browser.refresh()

    def find(self, element_id):
        return self.browser.find_element(By.ID, element_id)

    def wait_for(self, condition, seconds=15):
        return WebDriverWait(self.browser, seconds).until(condition)

    def wait_text(self, element_id, text, seconds=15):
        self.wait_for(seen.text_to_be_present_in_element((By.ID, element_id), text), seconds)

    def sign_in(self, email=ORGANISER[0], password=ORGANISER[1]):
        self.wait_for(seen.visibility_of_element_located((By.ID, "sign-in-email")))
        self.find("sign-in-email").send_keys(email)
        self.find("sign-in-password").send_keys(password)
        self.find("sign-in-submit").click()

    def signed_in(self):
        self.sign_in()
        self.wait_for(seen.visibility_of_element_located((By.ID, "nav")))

    def go(self, view):
        self.browser.find_element(By.CSS_SELECTOR, '#nav a[href="#%s"]' % view).click()
        self.wait_for(seen.visibility_of_element_located((By.ID, "view-" + view)))

    def search(self, text):
        box = self.find("search-text")
        box.clear()
        box.send_keys(text)
        self.find("search-submit").click()
        self.wait_for(lambda _: self.find("results-rows").get_attribute("data-query") == text)

    def row_for(self, email):
        selector = '#results-rows tr[data-email="%s"]' % email
        return self.wait_for(seen.presence_of_element_located((By.CSS_SELECTOR, selector)))

    def row_text(self, email):
        """The row's text; empty while the list is being redrawn."""
        try:
            return self.row_for(email).text
        except StaleElementReferenceException:
            return ""

    def browser_fetch(self, method, path, headers):
        """Status of a request the page's own origin sends with the session cookie."""
        return self.browser.execute_async_script(
            """const [method, path, headers, done] = arguments;
               fetch(path, {method, headers, body: method === "GET" ? undefined : "x=1",
                            credentials: "same-origin"}).then((r) => done(r.status));""",
            method, path, headers)

    def cookie_header(self):
        cookie = self.browser.get_cookie("fairo_organiser")
        return "fairo_organiser=" + cookie["value"]

    def add_participant(self, email, name, password):
        self.find("add-email").send_keys(email)
        self.find("add-name").send_keys(name)
        self.find("add-password").send_keys(password)
        self.find("add-submit").click()
        self.wait_text("add-message", "Added " + email)


class OrganiserPageTest(PageTestCase):

    def test_sign_in_sets_a_strict_http_only_cookie_and_shows_the_leaderboard(self):
        self.signed_in()
        self.wait_text("board-state", "Live")
        cookie = self.browser.get_cookie("fairo_organiser")
        self.assertTrue(cookie["httpOnly"])
        self.assertEqual(cookie["sameSite"], "Strict")
        self.assertEqual(cookie["path"], "/organiser/")
        self.assertEqual(self.browser.execute_script("return document.cookie"), "")
        self.assertIn("Olga Organiser", self.find("who-name").text)

    def test_leaderboard_changes_by_itself_when_a_score_arrives(self):
        self.signed_in()
        self.wait_text("board-state", "Live")
        status, reply = self.server.app_sign_in(*DEMO)
        self.assertEqual(status, 200, reply)
        token, user = reply["bearer_token"], str(reply["data"]["id"])
        before = self.find("board-total").text
        status, _ = self.server.request("POST", "/admin/api/leaderboard",
                                        {"user_id": user, "games": "1", "scores": "4321"},
                                        {"Authorization": "Bearer " + token})
        self.assertEqual(status, 200)
        self.wait_text("board", "4,321", seconds=10)
        self.assertNotEqual(self.find("board-total").text, before)
        self.assertIn("Demo Visitor", self.find("board").text)

    def test_participants_credentials_open_nothing(self):
        self.sign_in(*DEMO)
        self.wait_text("message", "Only organisers sign in here")
        self.assertFalse(self.find("nav").is_displayed())
        status, reply = self.server.app_sign_in(*DEMO)
        self.assertEqual(status, 200)
        for path in ("session", "leaderboard", "participants", "audit"):
            status, _ = self.server.request(
                "GET", "/organiser/api/" + path,
                headers={"Authorization": "Bearer " + reply["bearer_token"]})
            self.assertEqual(status, 401, path)

    def test_a_change_without_the_csrf_token_is_refused(self):
        self.signed_in()
        form = {"email": "nocsrf@fairo.test", "name": "No", "password": "pw"}
        headers = {"Content-Type": "application/x-www-form-urlencoded"}
        self.assertEqual(self.browser_fetch("POST", "api/participants", headers), 403)
        status, _ = self.server.request("POST", "/organiser/api/participants", form,
                                        {"Cookie": self.cookie_header()})
        self.assertEqual(status, 403)
        status, _ = self.server.request("POST", "/organiser/api/participants", form,
                                        {"Cookie": self.cookie_header(), "X-CSRF-Token": "0" * 64})
        self.assertEqual(status, 403)
        status, _ = self.server.app_sign_in("nocsrf@fairo.test", "pw")
        self.assertEqual(status, 401)

    def test_an_added_participant_signs_in_from_a_headless_app(self):
        self.signed_in()
        self.go("participants")
        self.add_participant("new.face@fairo.test", "New Face", "a fresh start")
        self.assertIn("New Face", self.row_for("new.face@fairo.test").text)
        script = os.path.join(self.folder, "sign-in.fairo")
        with open(script, "w") as out:
            out.write("await scene Login\nfill UserName new.face@fairo.test\n"
                      "fill Password a fresh start\nclick Login\nawait scene Start 20\nscene\n")
        run = subprocess.run(
            [APP, "--headless", "--repeatable", "--data-dir", os.path.join(self.folder, "app"),
             "--server", self.server.base + "/admin/", "--script", script],
            capture_output=True, text=True, timeout=120, cwd=self.folder)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("Start", run.stdout.split())
        self.go("audit")
        self.wait_text("audit-rows", "participant added")
        self.assertIn("new.face@fairo.test", self.find("audit-rows").text)
        self.assertIn(ORGANISER[0], self.find("audit-rows").text)

    def test_import_of_100_rows_reports_the_3_refused(self):
        self.signed_in()
        self.go("participants")
        lines = ["email,name,password"]
        for n in range(1, 98):
            lines.append("guest%03d@fairo.test,Guest %d,pass %d" % (n, n, n))
        lines.append("not-an-address,Bad Address,pw")
        lines.append("nameless@fairo.test,,pw")
        lines.append("guest001@fairo.test,Guest Again,pw")
        csv = os.path.join(self.folder, "guests.csv")
        with open(csv, "w") as out:
            out.write("\n".join(lines) + "\n")
        self.find("import-file").send_keys(csv)
        self.find("import-submit").click()
        self.wait_text("import-report", "Added 97 participants", seconds=60)
        refused = self.find("import-refused").find_elements(By.TAG_NAME, "li")
        self.assertEqual([item.text.split(":")[0] for item in refused],
                         ["Line 99 (not-an-address)", "Line 100 (nameless@fairo.test)",
                          "Line 101 (guest001@fairo.test)"])
        status, _ = self.server.app_sign_in("guest042@fairo.test", "pass 42")
        self.assertEqual(status, 200)

        wrong = os.path.join(self.folder, "wrong.csv")
        with open(wrong, "w") as out:
            out.write("mail,name\nlate@fairo.test,Late\n")
        self.find("import-file").send_keys(wrong)
        self.find("import-submit").click()
        self.wait_text("import-report", "must name the columns email, name and password")
        self.search("late@fairo.test")
        self.wait_text("results-rows", "No participant matches")

    def test_disabling_an_account_refuses_its_token_at_once(self):
        status, reply = self.server.app_sign_in("demo2@fairo.test", "fairo-demo")
        self.assertEqual(status, 200)
        token = {"Authorization": "Bearer " + reply["bearer_token"]}
        self.assertEqual(self.server.request("GET", "/admin/api/getTopScorers", headers=token)[0], 200)
        self.signed_in()
        self.go("participants")
        self.search("demo2@")
        row = self.row_for("demo2@fairo.test")
        row.find_element(By.XPATH, ".//button[text()='Disable']").click()
        self.wait_for(lambda _: "Disabled" in self.row_text("demo2@fairo.test"))
        self.assertEqual(self.server.request("GET", "/admin/api/getTopScorers", headers=token)[0], 401)
        status, reply = self.server.app_sign_in("demo2@fairo.test", "fairo-demo")
        self.assertEqual(status, 403, reply)
        self.row_for("demo2@fairo.test").find_element(By.XPATH, ".//button[text()='Enable']").click()
        self.wait_for(lambda _: "Active" in self.row_text("demo2@fairo.test"))
        self.assertEqual(self.server.app_sign_in("demo2@fairo.test", "fairo-demo")[0], 200)

    def press_tab_until(self, element_id, most=20):
        """Tabs through the page until the element has the focus; fails past `most` presses."""
        for _ in range(most):
            if self.browser.switch_to.active_element.get_attribute("id") == element_id:
                return
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
        self.fail("Tab never reached #" + element_id)

    def test_the_page_works_by_keyboard_alone(self):
        self.wait_for(seen.visibility_of_element_located((By.ID, "sign-in-email")))
        self.browser.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
        self.press_tab_until("sign-in-email")
        self.browser.switch_to.active_element.send_keys(ORGANISER[0], Keys.TAB)
        self.browser.switch_to.active_element.send_keys(ORGANISER[1], Keys.ENTER)
        self.wait_for(seen.visibility_of_element_located((By.ID, "nav")))
        # The view's heading takes the focus, and the links are next in turn.
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "leaderboard-title")
        participants = self.browser.find_element(By.CSS_SELECTOR, '#nav a[href="#participants"]')
        for _ in range(20):
            if self.browser.switch_to.active_element == participants:
                break
            self.browser.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.browser.switch_to.active_element, participants)
        participants.send_keys(Keys.ENTER)
        self.wait_for(seen.visibility_of_element_located((By.ID, "view-participants")))
        self.press_tab_until("search-text")
        self.browser.switch_to.active_element.send_keys("demo3", Keys.ENTER)
        self.wait_for(lambda _: self.find("results-rows").get_attribute("data-query") == "demo3")
        self.press_tab_until("add-email", most=30)

    def test_sign_out_ends_the_session(self):
        self.signed_in()
        header = self.cookie_header()
        self.find("sign-out").click()
        self.wait_for(seen.visibility_of_element_located((By.ID, "sign-in-email")))
        status, _ = self.server.request("GET", "/organiser/api/session", headers={"Cookie": header})
        self.assertEqual(status, 401)


class ScreenshotTest(unittest.TestCase):
    """Every view at a desktop's and a phone's size, into FAIRO_SCREENSHOTS (when set)."""

    SIZES = ((1280, 800, False), (390, 844, True))
    VIEWS = {"leaderboard": ("board-state", "Live"), "screen": ("screen-state", "Live"),
             "participants": ("results-rows", "@fairo.test"), "audit": ("audit-rows", "signed in"),
             "days": ("days-list", "Day 5"), "videos": ("catalogue", "BRANCH CHEER"),
             "vouchers": ("vouchers-rows", "Day 5"), "charts": ("sign-ins-chart", "sign-ins on")}

    def test_screenshots_of_every_view(self):
        out = os.environ.get("FAIRO_SCREENSHOTS")
        if not out:
            self.skipTest("FAIRO_SCREENSHOTS names no folder")
        os.makedirs(out, exist_ok=True)
        folder = tempfile.mkdtemp(prefix="fairo-organiser-shots-")
        server = Server(folder)
        browser = start_browser(folder)
        wait = WebDriverWait(browser, 15)
        try:
            self.stage(server)
            for width, height, mobile in self.SIZES:
                browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
                name = lambda view: os.path.join(out, "organiser-%s-%dx%d.png" % (view, width, height))
                browser.get(server.base + "/organiser/")
                wait.until(seen.visibility_of_element_located((By.ID, "sign-in-email")))
                browser.save_screenshot(name("sign-in"))
                browser.find_element(By.ID, "sign-in-email").send_keys(ORGANISER[0])
                browser.find_element(By.ID, "sign-in-password").send_keys(ORGANISER[1])
                browser.find_element(By.ID, "sign-in-submit").click()
                wait.until(seen.visibility_of_element_located((By.ID, "nav")))
                for view, (element, text) in self.VIEWS.items():
                    browser.get(server.base + "/organiser/#" + view)
                    wait.until(seen.text_to_be_present_in_element((By.ID, element), text))
                    wait.until(lambda b: b.execute_script(
                        "return [...document.images].every((image) => image.complete)"))
                    browser.execute_script("window.scrollTo(0, 0); document.activeElement.blur();")
                    browser.save_screenshot(name(view))
                    if view == "participants":
                        self.show_import(browser, wait, folder)
                        browser.save_screenshot(name("import"))
                browser.get(server.base + "/organiser/#leaderboard")
                wait.until(seen.element_to_be_clickable((By.ID, "sign-out"))).click()
                wait.until(seen.visibility_of_element_located((By.ID, "sign-in-email")))
        finally:
            browser.quit()
            server.stop()
            shutil.rmtree(folder, ignore_errors=True)

    @staticmethod
    def show_import(browser, wait, folder):
        """The add and import forms, after an import with a refused row."""
        csv = os.path.join(folder, "guests.csv")
        with open(csv, "w") as out:
            out.write("email,name,password\nhana@fairo.test,Hana Sato,pw\nnot-an-address,Ivo,pw\n"
                      "hana@fairo.test,Hana Again,pw\n")
        browser.find_element(By.ID, "import-file").send_keys(csv)
        browser.find_element(By.ID, "import-submit").click()
        wait.until(seen.text_to_be_present_in_element((By.ID, "import-report"), "Added"))
        browser.execute_script(
            "document.getElementById('add-form').scrollIntoView(); document.activeElement.blur();")

    @staticmethod
    def stage(server):
        """Scores and participants, so that every view has something to show."""
        players = [("Ana Ferreira", 5200, 1), ("Bo Lindqvist", 4100, 2), ("Chidi Okafor", 3900, 5),
                   ("Dana Weiss", 2600, 3), ("Emil Novak", 1800, 4), ("Farah Haddad", 1200, 6)]
        password = os.path.join(server.folder, "player-password")
        with open(password, "w") as out:
            out.write("player pass\n")
        for n, (name, score, game) in enumerate(players):
            email = "player%d@fairo.test" % n
            subprocess.run([SERVER, "user", "add", "--data-dir", os.path.join(server.folder, "server"),
                            "--email", email, "--name", name, "--password-file", password],
                           check=True, capture_output=True)
            status, reply = server.app_sign_in(email, "player pass")
            token, user = reply["bearer_token"], str(reply["data"]["id"])
            for g in (game, (game % 6) + 1):
                server.request("POST", "/admin/api/leaderboard",
                               {"user_id": user, "games": str(g), "scores": str(score // g)},
                               {"Authorization": "Bearer " + token})
        # An organiser's changes, for the audit log.
        organiser = server.organiser_headers()
        server.request("POST", "/organiser/api/participants",
                       {"email": "gil@fairo.test", "name": "Gil Moreau", "password": "gil pass"},
                       organiser)
        server.request("POST", "/organiser/api/participants/disable",
                       {"id": str(reply["data"]["id"]), "disabled": "1"}, organiser)
        server.request("POST", "/organiser/api/participants/reset-password",
                       {"id": str(reply["data"]["id"] - 1)}, organiser)
        # Vouchers, views and likes, for the vouchers and videos views.
        for email in ("demo@fairo.test", "demo2@fairo.test", "demo3@fairo.test"):
            _, reply = server.app_sign_in(email, DEMO[1])
            token = {"Authorization": "Bearer " + reply["bearer_token"]}
            user = str(reply["data"]["id"])
            server.request("POST", "/admin/api/add-reward", {"user_id": user}, token)
            for video in ("1", "4", "6"):
                server.request("POST", "/admin/api/video-views-count",
                               {"user_id": user, "video_id": video, "video_count": "1"}, token)
            server.request("POST", "/admin/api/video-likes",
                           {"user_id": user, "video_id": "1", "video_likes": "1"}, token)


if __name__ == "__main__":
    SERVER, APP = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
