// Participants: search by name or address, add one, import many from a CSV file, send a
// password reset, disable or enable an account.
"use strict";

(() => {
  const { $, addView, call, form, say, cell, clear } = Organiser;
  const number = new Intl.NumberFormat("en");

  // `whom` goes into its accessible name, since every row has the same buttons.
  function button(text, whom, action) {
    const made = document.createElement("button");
    made.type = "button";
    made.className = "small";
    made.textContent = text;
    made.setAttribute("aria-label", text + ": " + whom);
    made.addEventListener("click", action);
    return made;
  }

  // The rows say which search they show, so that a reader (or a test) knows they are current.
  function showFound(participants, query) {
    const rows = $("results-rows");
    clear(rows);
    rows.dataset.query = query;
    if (participants.length === 0) {
      const row = rows.insertRow();
      const empty = cell(row, "No participant matches.");
      empty.colSpan = 5;
    }
    for (const p of participants) {
      const row = rows.insertRow();
      row.dataset.email = p.email;
      cell(row, p.name, "", "Name");
      cell(row, p.email, "", "Email");
      cell(row, number.format(p.total), "number", "Points");
      cell(row, p.disabled ? "Disabled" : "Active", p.disabled ? "state disabled" : "state", "Account");
      const actions = cell(row, "", "actions", "Actions");
      actions.appendChild(
        button("Send password reset", p.name, async () => {
          try {
            say((await call("POST", "participants/reset-password", form({ id: p.id }))).message);
          } catch (error) {
            say(error.message, true);
          }
        }),
      );
      actions.appendChild(
        button(p.disabled ? "Enable" : "Disable", p.name, async () => {
          try {
            await call("POST", "participants/disable", form({ id: p.id, disabled: p.disabled ? 0 : 1 }));
            say((p.disabled ? "Enabled " : "Disabled ") + p.email + ".");
            await search();
          } catch (error) {
            say(error.message, true);
          }
        }),
      );
    }
  }

  async function search(event) {
    event?.preventDefault();
    try {
      const text = $("search-text").value;
      showFound((await call("GET", "participants?" + new URLSearchParams({ q: text }))).data, text);
    } catch (error) {
      say(error.message, true);
    }
  }

  async function add(event) {
    event.preventDefault();
    const message = $("add-message");
    const fields = { email: $("add-email").value, name: $("add-name").value, password: $("add-password").value };
    try {
      await call("POST", "participants", form(fields));
      message.textContent = "Added " + fields.email + ".";
      message.className = "form-message";
      $("add-form").reset();
      $("search-text").value = fields.email;
      await search();
    } catch (error) {
      message.textContent = error.message;
      message.className = "form-message error";
    }
  }

  function report(data) {
    const out = $("import-report");
    clear(out);
    out.className = "form-message";
    const summary = document.createElement("p");
    summary.textContent =
      "Added " + data.added + " participant" + (data.added === 1 ? "" : "s") +
      (data.refused.length ? "; " + data.refused.length + " rows refused:" : "; no row refused.");
    out.appendChild(summary);
    if (data.refused.length) {
      const list = document.createElement("ul");
      list.id = "import-refused";
      for (const row of data.refused) {
        const item = document.createElement("li");
        item.textContent = "Line " + row.line + (row.email ? " (" + row.email + ")" : "") + ": " + row.reason;
        list.appendChild(item);
      }
      out.appendChild(list);
    }
  }

  async function importFile(event) {
    event.preventDefault();
    const file = $("import-file").files[0];
    const out = $("import-report");
    if (!file) {
      return;
    }
    out.textContent = "Importing…";
    out.className = "form-message";
    try {
      report((await call("POST", "participants/import", await file.text(), "text/csv")).data);
    } catch (error) {
      out.textContent = error.message;
      out.className = "form-message error";
    }
  }

  addView("participants", { show: () => search() });

  document.addEventListener("DOMContentLoaded", () => {
    $("search-form").addEventListener("submit", search);
    $("add-form").addEventListener("submit", add);
    $("import-form").addEventListener("submit", importFile);
  });
})();
