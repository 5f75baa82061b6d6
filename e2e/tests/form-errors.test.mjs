// An invalid save on a product form, in the window size the program opens at least: the first
// invalid field on screen is the one the toast names and the one that gets the focus, down the
// form as the user fills each one in; a field fixed and left drops its error at once, while the
// ones not reached yet keep theirs.
import { expect, test } from "../lib/fixtures.mjs";
import { waitForToast } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

test.describe("invalid saves", () => {
  test.use({ appOptions: { browser: { viewport: { width: 1024, height: 768 } } } });

  test("the stock form focuses the field its toast names, then the next one once that is filled; a fixed field left drops its error", async ({
    page,
    server,
    dialog,
  }) => {
    await page.goto(`${server.origin}/inventory`);
    await page.getByRole("button", { name: "Stok Masuk", exact: true }).click();
    const form = dialog("Stok Masuk");
    await expect(form).toBeVisible();
    const batch = form.locator("input[name='batchNumber']");
    const ingredient = form.locator("select[name='ingredientId']");
    const quantity = form.locator("input[name='initialQuantity']");
    const errorOf = (name) => form.locator("label", { has: page.locator(`[name='${name}']`) }).getByRole("alert");
    // The ingredient's field has its own change handler and is registered before the fields
    // drawn above it: the form's own focus used to follow that order and land on it.
    const steps = [
      {
        toast: 'Periksa input "batchNumber": No. batch wajib',
        field: batch,
        fill: async () => {
          await expect(errorOf("batchNumber")).toHaveText("No. batch wajib");
          await batch.fill("BR-E2E-001");
          // Tab lands on the scan button beside it: the ingredient below is not reached.
          await batch.press("Tab");
          await expect(errorOf("batchNumber")).toHaveCount(0);
          await expect(batch).not.toHaveAttribute("aria-invalid", "true");
          await expect(errorOf("ingredientId")).toHaveText("Pilih bahan");
          await expect(ingredient).toHaveAttribute("aria-invalid", "true");
        },
      },
      {
        toast: 'Periksa input "ingredientId": Pilih bahan',
        field: ingredient,
        fill: () => ingredient.selectOption({ index: 1 }),
      },
      { toast: 'Periksa input "initialQuantity": Quantity > 0', field: quantity, fill: () => quantity.fill("12") },
    ];
    for (const { toast, field, fill } of steps) {
      await form.getByRole("button", { name: "Simpan", exact: true }).click();
      await waitForToast(page, toast);
      await expect(field).toBeFocused();
      await expect(field).toHaveAttribute("aria-invalid", "true");
      await fill();
    }
    await form.getByRole("button", { name: "Simpan", exact: true }).click();
    await waitForToast(page, "Stok dicatat");
    await expect(form).toBeHidden();
  });
});
