// The vouchers claimed on each event day; the download link takes every voucher as CSV.
"use strict";

(() => {
  const { $, addView, call, say, cell, clear } = Organiser;
  const number = new Intl.NumberFormat("en");
  const dollars = new Intl.NumberFormat("en", { style: "currency", currency: "USD", maximumFractionDigits: 0 });

  async function load() {
    try {
      const data = (await call("GET", "vouchers")).data;
      const rows = $("vouchers-rows");
      clear(rows);
      for (const day of data.days) {
        const row = rows.insertRow();
        row.dataset.day = day.day;
        cell(row, "Day " + day.day, "", "Day");
        cell(row, day.date || "No first day set", "", "Date");
        cell(row, number.format(day.count), "number", "Vouchers");
        cell(row, dollars.format(day.amount), "number", "Amount");
      }
      const total = $("vouchers-total");
      clear(total);
      const row = total.insertRow();
      cell(row, "All days", "", "Day");
      cell(row, "", "", "");
      cell(row, number.format(data.count), "number", "Vouchers");
      cell(row, dollars.format(data.amount), "number", "Amount");
    } catch (error) {
      say(error.message, true);
    }
  }

  addView("vouchers", { show: load });
})();
